/*
 * Reads the running game into JSON and passes slider and prediction requests on to it. describe()
 * gathers the full picture from the scene's managers, from static flags and preferences, and from
 * private fields that Fields reaches by their registered names; the helpers above it build one
 * section each. check() gives a short summary with a fixed set of keys. The queries look objects
 * up again on each call and keep nothing between calls, so they work across scene changes.
 */
#include "app/GameState.h"

#include <algorithm>
#include <typeinfo>

#include "app/Fields.h"
#include "app/ShotPredictor.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/StateDrivenCamera.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/CameraMode.h"
#include "game/cameras/CameraShake.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPointOnUI.h"
#include "game/levels/MoneyManager.h"
#include "game/levels/NavigationManager.h"
#include "game/levels/SagaMapManager.h"
#include "game/mortar/Aiming.h"
#include "game/mortar/Mortar.h"
#include "game/mortar/PlayerHumanoid.h"
#include "game/mortar/PlayerJoystick.h"
#include "game/ui/UIManager.h"
#include "game/units/DamagebleUnit.h"

namespace app {
namespace {

using nlohmann::json;

template <class T>
json className(const T* object) {
  // Dereferencing inside typeid gives the class of the actual object, not T, which is how the
  // current mode or screen gets its name. A null pointer becomes JSON null.
  return object ? json(engine::shortTypeName(typeid(*object))) : json(nullptr);
}

// The tutorial chain in its order: a step is shown while its finger is, done when its key holds 1.
json tutorials(const engine::Scene& scene) {
  json steps = json::array();
  // Only the first manager in the scene counts; without one the list is empty, not null.
  const auto managers = Fields::all(scene, "TutorialManager");
  if (managers.empty()) return steps;
  for (engine::Component* step : Fields::components(*managers.front(), "_tutorials")) {
    if (!step) continue;
    const engine::GameObject* finger = Fields::object(*step, "_finger");
    // A step whose key field is missing or empty counts as not done, because the && below stops
    // before the preferences are read.
    const std::string key = Fields::string(Fields::of(*step, "_saveKey")).value_or("");
    steps.push_back({{"class", Fields::className(*step)},
                     {"path", step->gameObject().path()},
                     {"shown", finger && finger->activeInHierarchy()},
                     {"done", !key.empty() && game::PrefsKeys::IsTutorialDone(engine::Prefs::getInt(
                                                  key, game::PrefsKeys::TutorialKeyDefault))}});
  }
  return steps;
}

json vec(const glm::vec3& v) {
  return json::array({v.x, v.y, v.z});
}
json vec(const glm::vec2& v) {
  return json::array({v.x, v.y});
}

// Screen pixels (origin bottom-left) of a world point, or null when it lies behind the camera or is not
// shown at all (a unit of another level).
json screenPoint(const engine::Camera* camera, const glm::vec3& world, bool shown) {
  if (!camera || !shown) return nullptr;
  const glm::vec3 p = camera->worldToScreenPoint(world);
  // The z of a screen point is its depth. A point behind the camera would still give x and y that
  // look like a real pixel, so it is dropped here.
  if (p.z <= 0.0f) return nullptr;
  return vec(glm::vec2(p));
}

// Every button, shown or not, in scene order: what a player could press now, without pressing it.
json buttons(engine::Scene& scene) {
  json out = json::array();
  auto& ui = scene.system<engine::UiSystem>();
  for (engine::Button* button : scene.findAll<engine::Button>(true)) {
    engine::GameObject& object = button->gameObject();
    const engine::UiSystem::ButtonView view = ui.inspect(object);
    // Its label, also while the button is hidden: the first text under it that is switched on.
    json caption = nullptr;
    // The text's own switch is tested, not its state in the hierarchy: under a hidden button every
    // child is inactive in the hierarchy, and no caption would be found.
    for (engine::Text* text : object.getComponentsInChildren<engine::Text>(true))
      if (text->enabled() && text->gameObject().activeSelf()) {
        caption = text->text();
        break;
      }
    out.push_back({{"path", object.path()},
                   {"visible", view.visible},
                   {"interactable", view.interactable},
                   {"caption", caption}});
  }
  return out;
}

// The aiming preview's target marker: shown, its look, where it stands.
json marker(engine::Scene& scene) {
  auto* mortar = scene.findFirst<game::Mortar>(true);
  if (!mortar) return nullptr;
  auto* renderer = Fields::get<engine::MeshRenderer>(*mortar, "_tutorialTarget");
  if (!renderer) return nullptr;
  // Gives the material name stored in one of the mortar's fields, or an empty string when the
  // field is missing or of another kind.
  auto material = [&](const char* field) {
    const Fields::Slot slot = Fields::of(*mortar, field);
    if (!slot || slot.type->kind != engine::FieldKind::MaterialRef) return std::string();
    return static_cast<const engine::MaterialRef*>(slot.at)->name;
  };
  const std::string shown = renderer->materialRef().name;
  json colour = nullptr;
  // The test for an empty name matters: a renderer without a material name would otherwise equal a
  // missing field's empty string and be reported as green. A name that matches neither field
  // leaves the colour null.
  if (!shown.empty() && shown == material("_green"))
    colour = "green";
  else if (!shown.empty() && shown == material("_red"))
    colour = "red";
  return {{"active", renderer->gameObject().activeInHierarchy()},
          {"color", colour},
          {"position", vec(renderer->transform().position())}};
}

// The live virtual camera, the blend into it while one runs, and the shake's time left.
void cameraRig(engine::Scene& scene, json& state) {
  json live = nullptr, blend = nullptr;
  const auto rigs = scene.findAll<engine::StateDrivenCamera>();
  engine::VirtualCamera* shown = nullptr;
  // The camera brain has the first say, since it drives the main camera; the first rig's live
  // child is used only when no brain names a camera.
  if (engine::Camera* main = engine::Camera::main(scene))
    if (auto* brain = main->gameObject().getComponent<engine::CameraBrain>()) shown = brain->liveCamera();
  // Without a camera to drive, what the rig would show.
  if (!shown && !rigs.empty()) shown = rigs.front()->liveChild();
  if (shown) live = shown->gameObject().path();
  // Only the first rig found blending is reported, so "blend" is one object or null, not a list.
  for (engine::StateDrivenCamera* rig : rigs) {
    if (!rig->isBlending()) continue;
    engine::VirtualCamera* from = rig->blendFrom();
    engine::VirtualCamera* to = rig->liveChild();
    blend = {{"from", from ? json(from->gameObject().path()) : json(nullptr)},
             {"to", to ? json(to->gameObject().path()) : json(nullptr)},
             {"progress", rig->blendProgress()}};
    break;
  }
  state["liveCamera"] = live;
  state["blend"] = blend;
  auto* shake = scene.findFirst<game::CameraShake>(true);
  // The clamp turns a timer that has run past its end, say -0.01, into 0. Null means the scene has
  // no shake component, while 0 means it is at rest.
  state["shake"] = shake ? json(std::max(0.0f, shake->time())) : json(nullptr);
}

json gunner(engine::Scene& scene) {
  auto* humanoid = scene.findFirst<game::PlayerHumanoid>(true);
  if (!humanoid) return nullptr;
  auto* animator = Fields::get<engine::Animator>(*humanoid, "_animator");
  // Two kinds of nothing are kept apart: null for no humanoid in the scene, and an object with a
  // null state for one without an animator.
  return {{"state", animator ? json(animator->currentState()) : json(nullptr)}};
}

// The level map: each point's picture, and its player marker.
json levelMap(engine::Scene& scene) {
  auto* map = scene.findFirst<game::SagaMapManager>(true);
  if (!map) return nullptr;
  json points = json::array();
  for (game::LevelPointOnUI* point : Fields::list<game::LevelPointOnUI>(*map, "_levelPoints")) {
    if (!point) continue;
    auto* image = Fields::get<engine::UiImage>(*point, "_image");
    json picture = nullptr;
    if (image) {
      const engine::SpriteRef& shown = image->sprite();
      // The picture is told by comparing sprites in this order, so if two of them were the same
      // sprite the earlier name would win. A sprite that matches none of the three leaves the
      // picture null.
      if (shown == point->completed())
        picture = "completed";
      else if (shown == point->unLocked())
        picture = "unLocked";
      else if (shown == point->locked())
        picture = "locked";
    }
    points.push_back({{"path", point->gameObject().path()}, {"picture", picture}});
  }
  json player = nullptr;
  if (auto* transform = Fields::get<engine::Transform>(*map, "_player")) {
    const auto* rect = transform->gameObject().getComponent<engine::RectTransform>();
    // The tween system may be absent, which reads as not moving.
    const auto* tweens = scene.findSystem<engine::TweenSystem>();
    player = {{"screen", rect ? vec(rect->screenRect().center()) : json(nullptr)},
              {"moving", tweens && tweens->animates(*transform)}};
  }
  return {{"shown", map->gameObject().activeInHierarchy()}, {"points", points}, {"marker", player}};
}

// The tutorial hint panels and fingers on screen, in chain order.
json hints(const engine::Scene& scene) {
  json out = json::array();
  const auto managers = Fields::all(scene, "TutorialManager");
  if (managers.empty()) return out;
  std::vector<const engine::GameObject*> seen;
  // Steps can share a panel, so each object is listed once, at the first step that names it. Null
  // and hidden objects are skipped before they are remembered.
  auto add = [&](const engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return;
    if (std::find(seen.begin(), seen.end(), object) != seen.end()) return;
    seen.push_back(object);
    out.push_back(object->path());
  };
  for (engine::Component* step : Fields::components(*managers.front(), "_tutorials")) {
    if (!step) continue;
    // Within a step the panels come before the finger, which fixes the order of the output.
    for (const engine::GameObject* object : Fields::objects(*step, "_actives")) add(object);
    add(Fields::object(*step, "_finger"));
  }
  return out;
}

}  // namespace

void GameState::describe(engine::Scene& scene, json& state) {
  // A key is written only when its manager exists. A reader must therefore tell a missing "mode"
  // (no GameManager) from a null one (a manager without a current mode).
  if (auto* gm = scene.findFirst<game::GameManager>(true)) state["mode"] = className(gm->currentGameMode());
  if (auto* ui = scene.findFirst<game::UIManager>(true)) state["screen"] = className(ui->currentUI());
  if (auto* cams = scene.findFirst<game::CameraManager>(true))
    state["camera"] = className(cams->currentCamera());
  // These flags are static and belong to no scene object, so they are reported even when no
  // GameManager was found.
  state["gameOn"] = game::GameManager::gameOn;
  state["canAiming"] = game::GameManager::canAiming;
  state["canAimingVetical"] = game::GameManager::canAimingVetical;
  state["lossGame"] = game::GameManager::lossGame;

  if (auto* levels = scene.findFirst<game::LevelManager>(true)) {
    // The number shown to the player and the level's own number can differ, hence the separate
    // keys. "level" and "shellBudget" are left out while there is no current level.
    state["displayedLevel"] = levels->fakeLevel();
    if (game::Level* level = levels->currentLevel()) {
      state["level"] = level->level();
      state["shellBudget"] = level->countOfBullets();
    }
  }
  // The count of used shells is read from the preferences, with the game's default when the key
  // was not stored yet.
  state["shellsUsed"] =
      engine::Prefs::getInt(game::PrefsKeys::usedBullet, game::PrefsKeys::usedBulletDefault);
  if (auto* money = scene.findFirst<game::MoneyManager>(true)) state["money"] = money->currentMoney();

  // Every label that is on screen, by its object path.
  json labels = json::object();
  // The object path is the key, so if two labels share a path the later one replaces the earlier.
  for (engine::Text* text : scene.findAll<engine::Text>())
    if (text->isActiveAndEnabled()) labels[text->gameObject().path()] = text->text();
  state["labels"] = labels;

  state["buttons"] = buttons(scene);

  const engine::Camera* camera = engine::Camera::main(scene);
  json units = json::array();
  // Inactive units are included, so units of levels not on show appear too; their "screen" is null
  // although "world" is filled in.
  for (game::DamagebleUnit* unit : scene.findAll<game::DamagebleUnit>(true)) {
    const glm::vec3 world = unit->transform().position();
    units.push_back({{"path", unit->gameObject().path()},
                     {"kind", engine::shortTypeName(typeid(*unit))},
                     {"alive", unit->isLive()},
                     {"world", vec(world)},
                     {"screen", screenPoint(camera, world, unit->gameObject().activeInHierarchy())}});
  }
  state["units"] = units;
  state["marker"] = marker(scene);
  cameraRig(scene, state);
  state["gunner"] = gunner(scene);
  state["map"] = levelMap(scene);
  state["hints"] = hints(scene);

  if (auto* markers = scene.findFirst<game::NavigationManager>(true)) {
    // The target list can hold empty entries, and only the filled ones count: three entries with
    // one empty give 2.
    int live = 0;
    for (const auto& target : markers->targets())
      if (target) ++live;
    state["markers"] = live;
  }
  state["tutorials"] = tutorials(scene);
  if (auto* controls = scene.findFirst<game::PlayerJoystick>(true)) {
    const auto [h, v] = controls->GetPercentes();
    state["sliders"] = {{"h", h}, {"v", v}};
  }
}

json GameState::check(engine::Scene* scene) {
  // All keys are present from the start, with null or 0 standing for what can't be read, so two
  // checks can be compared key by key even when one had no scene.
  json c{
      {"scene", scene ? scene->name() : ""},
      {"mode", nullptr},
      {"level", nullptr},
      {"money", nullptr},
      {"shellsUsed", engine::Prefs::getInt(game::PrefsKeys::usedBullet, game::PrefsKeys::usedBulletDefault)},
      {"alive", 0}};
  if (!scene) return c;
  if (auto* gm = scene->findFirst<game::GameManager>(true)) c["mode"] = className(gm->currentGameMode());
  if (auto* levels = scene->findFirst<game::LevelManager>(true))
    if (game::Level* level = levels->currentLevel()) c["level"] = level->level();
  if (auto* money = scene->findFirst<game::MoneyManager>(true)) c["money"] = money->currentMoney();
  int alive = 0;
  // Counts the live units of the whole scene, inactive ones included, not just those of the
  // current level.
  for (game::DamagebleUnit* unit : scene->findAll<game::DamagebleUnit>(true))
    if (unit->isLive()) ++alive;
  c["alive"] = alive;
  return c;
}

std::string GameState::setSliders(engine::Scene& scene, float horizontal, float vertical) {
  // Both sliders are set or neither is. The range is not checked here: Driver::command lets only 0
  // to 100 through, and another caller has to do the same.
  auto* panel = scene.findFirst<game::PlayerJoystick>(true);
  if (!panel) return "the scene has no aiming sliders";
  panel->horizontalAiming().SetPercent(horizontal);
  panel->verticalAiming().SetPercent(vertical);
  return {};
}

json GameState::predict(engine::Scene& scene, float horizontal, float vertical, std::string& error) {
  // The predictor is built anew for each request, so it works on the scene as it stands now and
  // not on an earlier one.
  const ShotPredictor predictor(scene);
  if (!predictor.error().empty()) {
    // `error` is written only on failure and is not cleared on success, so the caller must pass it
    // in empty. The result is then JSON null, which is why Driver tests the error before it merges
    // the reply.
    error = predictor.error();
    return {};
  }
  const ShotOutcome o = predictor.outcome(horizontal, vertical);
  // Units are named by path and class, the same strings describe() gives under "path" and "kind",
  // so a prediction can be matched with a state reply.
  auto units = [](const std::vector<game::DamagebleUnit*>& list) {
    json out = json::array();
    for (const game::DamagebleUnit* u : list)
      out.push_back({{"path", u->gameObject().path()}, {"kind", engine::shortTypeName(typeid(*u))}});
    return out;
  };
  return {{"point", {o.point.x, o.point.y, o.point.z}},
          {"hit", o.hit},
          {"units", units(o.reached)},
          {"destroyed", units(o.destroyed)},
          {"enemies", o.enemies},
          {"helpers", o.helpers},
          {"friendly", o.friendly},
          {"wins", o.wins}};
}

}  // namespace app
