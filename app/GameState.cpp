#include "app/GameState.h"

#include <typeinfo>

#include "app/Fields.h"
#include "app/ShotPredictor.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/CameraMode.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MoneyManager.h"
#include "game/levels/NavigationManager.h"
#include "game/mortar/Aiming.h"
#include "game/mortar/PlayerJoystick.h"
#include "game/ui/UIManager.h"
#include "game/units/DamagebleUnit.h"

namespace app {
namespace {

using nlohmann::json;

template <class T>
json className(const T* object) {
  return object ? json(engine::shortTypeName(typeid(*object))) : json(nullptr);
}

// The tutorial chain in its order: a step is shown while its finger is, done when its key holds 1.
json tutorials(const engine::Scene& scene) {
  json steps = json::array();
  const auto managers = Fields::all(scene, "TutorialManager");
  if (managers.empty()) return steps;
  for (engine::Component* step : Fields::components(*managers.front(), "_tutorials")) {
    if (!step) continue;
    const engine::GameObject* finger = Fields::object(*step, "_finger");
    const std::string key = Fields::string(Fields::of(*step, "_saveKey")).value_or("");
    steps.push_back({{"class", Fields::className(*step)},
                     {"path", step->gameObject().path()},
                     {"shown", finger && finger->activeInHierarchy()},
                     {"done", !key.empty() && game::PrefsKeys::IsTutorialDone(engine::Prefs::getInt(
                                                  key, game::PrefsKeys::TutorialKeyDefault))}});
  }
  return steps;
}

}  // namespace

void GameState::describe(engine::Scene& scene, json& state) {
  if (auto* gm = scene.findFirst<game::GameManager>(true)) state["mode"] = className(gm->currentGameMode());
  if (auto* ui = scene.findFirst<game::UIManager>(true)) state["screen"] = className(ui->currentUI());
  if (auto* cams = scene.findFirst<game::CameraManager>(true))
    state["camera"] = className(cams->currentCamera());
  state["gameOn"] = game::GameManager::gameOn;
  state["canAiming"] = game::GameManager::canAiming;
  state["canAimingVetical"] = game::GameManager::canAimingVetical;
  state["lossGame"] = game::GameManager::lossGame;

  if (auto* levels = scene.findFirst<game::LevelManager>(true)) {
    state["displayedLevel"] = levels->fakeLevel();
    if (game::Level* level = levels->currentLevel()) {
      state["level"] = level->level();
      state["shellBudget"] = level->countOfBullets();
    }
  }
  state["shellsUsed"] =
      engine::Prefs::getInt(game::PrefsKeys::usedBullet, game::PrefsKeys::usedBulletDefault);
  if (auto* money = scene.findFirst<game::MoneyManager>(true)) state["money"] = money->currentMoney();

  // Every label that is on screen, by its object path.
  json labels = json::object();
  for (engine::Text* text : scene.findAll<engine::Text>())
    if (text->isActiveAndEnabled()) labels[text->gameObject().path()] = text->text();
  state["labels"] = labels;

  json units = json::array();
  for (game::DamagebleUnit* unit : scene.findAll<game::DamagebleUnit>(true)) {
    units.push_back({{"path", unit->gameObject().path()},
                     {"kind", engine::shortTypeName(typeid(*unit))},
                     {"alive", unit->isLive()}});
  }
  state["units"] = units;

  if (auto* markers = scene.findFirst<game::NavigationManager>(true)) {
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

std::string GameState::setSliders(engine::Scene& scene, float horizontal, float vertical) {
  auto* panel = scene.findFirst<game::PlayerJoystick>(true);
  if (!panel) return "the scene has no aiming sliders";
  panel->horizontalAiming().SetPercent(horizontal);
  panel->verticalAiming().SetPercent(vertical);
  return {};
}

json GameState::predict(engine::Scene& scene, float horizontal, float vertical, std::string& error) {
  const ShotPredictor predictor(scene);
  if (!predictor.error().empty()) {
    error = predictor.error();
    return {};
  }
  const ShotOutcome o = predictor.outcome(horizontal, vertical);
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
