/*
 * Plays levels by reading the state of the game's managers and acting only through driver commands
 * and frames. autoplay alternates playLevel and nextLevel; playLevel polls the state and, on each
 * pass, presses the start control, hands over to turn for one shot, or lets a frame go by. turn
 * predicts outcomes, searches for an aim, sets the sliders, fires and waits for the shot to
 * settle. Waits have deadlines in engine time, and failures travel back as text that ends up in
 * the printed report. Since a scene can change during any frame, the loops fetch game() again
 * after stepping.
 */
#include "app/Bot.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "app/AimSearch.h"
#include "app/Driver.h"
#include "app/Fields.h"
#include "app/LevelLint.h"
#include "app/ShotPredictor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/cameras/AimingCamera.h"
#include "game/cameras/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameMode.h"
#include "game/flow/LossMode.h"
#include "game/flow/OnAplicationStartMode.h"
#include "game/flow/TapToPlayMode.h"
#include "game/flow/WinMode.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MoneyManager.h"
#include "game/mortar/Mortar.h"
#include "game/mortar/PlayerJoystick.h"
#include "game/ui/LossUI.h"
#include "game/ui/OnGameStartUI.h"
#include "game/ui/PlayModeUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinUI.h"
#include "game/units/DamagebleUnit.h"
#include "game/units/FriendlyUnit.h"

namespace app {
namespace {

using nlohmann::json;

// Seconds of engine time for a whole level. It is checked between passes of playLevel, so a turn
// begun just before the deadline still finishes.
constexpr float kLevelTimeout = 900.0f;

// The control's object path, from the field the game wires it by; empty with `error` set when unwired.
std::string buttonAt(engine::Component& owner, const char* field, std::string& error) {
  if (auto* button = Fields::get<engine::Button>(owner, field)) return button->gameObject().path();
  error = owner.gameObject().path() + "#" + Fields::className(owner) + "." + field + " is not set";
  return {};
}

// The start screen's play control: the button whose click data calls the game manager's StartPlay.
std::string startPlayButton(engine::Scene& scene, std::string& error) {
  for (engine::Button* button : scene.findAll<engine::Button>(true))
    for (const auto& action : button->clickBinding().actions())
      if (action.operation == "StartPlay") return button->gameObject().path();
  error = "no button's click calls StartPlay";
  return {};
}

// A unit can stand in more than one list; it is kept once, so a destroyed unit is reported once.
// Unset entries are skipped.
std::vector<game::DamagebleUnit*> levelUnits(const game::Level& level) {
  std::vector<game::DamagebleUnit*> out;
  for (const auto* list : {&level.Enemies(), &level.Friendly(), &level.HelperDamagebleUnits()})
    for (const auto& unit : *list)
      if (unit && std::find(out.begin(), out.end(), unit.get()) == out.end()) out.push_back(unit.get());
  return out;
}

// Two decimals match the hundredths that AimSearch works in.
std::string percent(float p) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", p);
  return text;
}

std::string amount(float money) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", money);
  return text;
}

}  // namespace

// The managers of one scene, looked up together. The state tests below dereference them unchecked,
// so ready() must hold before they are called.
struct Bot::Game {
  engine::Scene* scene = nullptr;
  engine::Ref<game::GameManager> gm;
  engine::Ref<game::UIManager> ui;
  engine::Ref<game::CameraManager> cameras;
  engine::Ref<game::LevelManager> levels;
  engine::Ref<game::MoneyManager> money;
  engine::Ref<game::Mortar> mortar;
  engine::Ref<game::PlayerJoystick> controls;

  explicit Game(engine::Scene* s) : scene(s) {
    // Without a scene all references stay empty, and found() and ready() are false.
    if (!scene) return;
    gm = engine::Ref<game::GameManager>(scene->findFirst<game::GameManager>(true));
    ui = engine::Ref<game::UIManager>(scene->findFirst<game::UIManager>(true));
    cameras = engine::Ref<game::CameraManager>(scene->findFirst<game::CameraManager>(true));
    levels = engine::Ref<game::LevelManager>(scene->findFirst<game::LevelManager>(true));
    money = engine::Ref<game::MoneyManager>(scene->findFirst<game::MoneyManager>(true));
    mortar = engine::Ref<game::Mortar>(scene->findFirst<game::Mortar>(true));
    controls = engine::Ref<game::PlayerJoystick>(scene->findFirst<game::PlayerJoystick>(true));
  }
  bool found() const { return gm && ui && cameras && levels && money && mortar && controls; }
  bool ready() const { return found() && gm->currentGameMode() && levels->currentLevel(); }
  bool won() const { return gm->currentGameMode() == gm->winMode(); }
  bool lost() const { return gm->currentGameMode() == gm->lossMode(); }
  // Screen and mode must agree, so a start screen that shows in another mode is not clicked.
  bool startScreen() const {
    const auto* mode = gm->currentGameMode();
    return ui->currentUI() == ui->onGameStartUI() &&
           (mode == gm->tapToPlayMode() || mode == gm->onAplicationStartMode());
  }
  // Mode, screen and camera must all match; during a camera change the bot keeps waiting instead
  // of taking a turn.
  bool aiming() const {
    return gm->currentGameMode() == gm->inGameMode() && ui->currentUI() == ui->playModeUI() &&
           cameras->currentCamera() == cameras->aimingCamera();
  }
  game::Level& level() const { return *levels->currentLevel(); }
};

Bot::Bot(engine::Runtime& runtime, Driver& driver, std::uint64_t seed)
    : runtime_(runtime), driver_(driver), seed_(seed) {}

Bot::~Bot() = default;

// The reference lasts only until a later call rebuilds the lookup, so callers take it again after
// running frames. While a manager is still missing, each call looks again.
const Bot::Game& Bot::game() {
  engine::Scene* scene = runtime_.scene();
  // Looking the managers up walks every object of the scene; once per scene is enough.
  if (!game_ || game_->scene != scene || !game_->found()) game_ = std::make_unique<Game>(scene);
  return *game_;
}

double Bot::now() const {
  return engine::Time::time();
}

bool Bot::frames(int n) {
  for (int i = 0; i < n; ++i) driver_.step();
  return true;
}

// Readiness is tested before stepping, so a game that is already up costs no frame.
bool Bot::waitForGame(std::string& error) {
  const double deadline = now() + kStepTimeout;
  while (now() < deadline) {
    if (game().ready()) return true;
    frames(1);
  }
  error = "the game scene did not come up within " + amount(kStepTimeout) + " seconds";
  return false;
}

// Callers pass the same error string to the path finder and to this method. The finder runs first
// as an argument, so an empty path leaves its message in place.
bool Bot::click(const std::string& path, std::string& error) {
  if (path.empty()) return false;  // the finder said why
  const json reply = driver_.handle(json{{"cmd", "click"}, {"path", path}}.dump());
  if (reply.value("ok", false)) return true;
  error = reply.value("error", std::string("click failed"));
  return false;
}

// Takes one shot and must be called while aiming() holds. A failed turn returns its reason and
// onShot is not called; a settled one adds to result.shots and may set result.reason.
Bot::Turn Bot::turn(LevelResult& result) {
  engine::Scene& scene = *runtime_.scene();
  const Game* g = &game();
  const ShotPredictor predictor(scene);
  if (!predictor.error().empty()) return {false, predictor.error()};

  Shot shot;
  shot.level = result.level;
  shot.number = result.shots + 1;
  shot.budget = result.budget;
  // Seed, level and shot number give each shot its own repeatable search. Level 3, shot 2 mixes in
  // 3145728 and 2; the shift by 20 keeps the two apart for shot numbers below 1048576.
  AimSearch search(seed_ * 0x100000001B3ull ^ static_cast<std::uint64_t>(shot.level) << 20 ^
                   static_cast<std::uint64_t>(shot.number));
  const auto judge = [&predictor](float h, float v) {
    // Hitting a friendly unit rules a position out however many enemies it reaches; helpers only
    // rank usable positions.
    const ShotOutcome o = predictor.outcome(h, v);
    return AimSearch::Score{o.enemies > 0 && !o.friendly, o.enemies, o.helpers};
  };
  auto aim = search.find(judge);
  if (!aim && !game::GameManager::canAimingVetical) {
    // The barrel stays locked until the aiming steps of the tutorial: sweep the heading across the
    // field as the hint asks, let the step unlock the tilt, and search again.
    for (int h = 0; h <= 100 && !game::GameManager::canAimingVetical; h += 2) {
      driver_.handle(json{{"cmd", "sliders"}, {"h", h}, {"v", 50}}.dump());
      frames(2);
    }
    frames(30);
    // The search object goes on from its earlier random state, so this second search draws a new
    // lattice shift.
    aim = search.find(judge);
  }
  if (!aim) return {false, "no slider position reaches an enemy without reaching a friendly unit"};

  const json placed = driver_.handle(json{{"cmd", "sliders"}, {"h", aim->h}, {"v", aim->v}}.dump());
  if (!placed.value("ok", false)) return {false, placed.value("error", std::string("sliders failed"))};
  // The sliders take the strips up in their update, the mortar aims in the frame after.
  frames(2);
  // The report shows the percentages the controls hold now, not the ones asked for.
  std::tie(shot.h, shot.v) = g->controls->GetPercentes();

  // The units alive before the shot, compared again once it has settled. The pointers are held
  // across all those frames, so the units must still exist then, even when destroyed.
  std::vector<game::DamagebleUnit*> alive;
  for (auto* unit : levelUnits(g->level()))
    if (unit->isLive()) alive.push_back(unit);
  const int usedBefore = g->mortar->usedBullets();
  std::string error;
  if (!click(buttonAt(*g->controls, "_shootButton", error), error))
    return {false, "the fire button: " + error};

  // The shell is counted when it leaves; the count is cleared only seconds after a win or loss.
  const double deadline = now() + kShotTimeout;
  bool fired = false;
  while (now() < deadline) {
    g = &game();
    fired = g->mortar->usedBullets() > usedBefore;
    // Aiming can still hold right after the click, so it ends the wait only once the shell has
    // been counted.
    if (fired && (g->won() || g->lost() || g->aiming())) break;
    frames(1);
  }
  if (!fired) return {false, "the fire button fired no shell within a minute"};
  // Counted before the timeout check below, so a shell that left is in the level's total even when
  // the turn then fails.
  ++result.shots;
  bool friendly = false;
  for (auto* unit : alive)
    if (!unit->isLive()) {
      shot.destroyed.push_back(unit->gameObject().name());
      friendly = friendly || dynamic_cast<game::FriendlyUnit*>(unit);
    }
  // A win or loss outranks what was destroyed: a last shell that destroys a unit but loses the
  // level reads "lost", not "hit".
  shot.result = g->won() ? "won" : g->lost() ? "lost" : shot.destroyed.empty() ? "miss" : "hit";
  if (g->lost()) result.reason = friendly ? "a friendly unit was hit" : "out of shells";
  if (!g->won() && !g->lost() && now() >= deadline) return {false, "the shot did not end within a minute"};
  if (onShot) onShot(shot);
  return {true, {}};
}

// Plays the current level to its win or loss screen. Each other way out returns won as false with
// a reason, keeping the shots counted so far.
Bot::LevelResult Bot::playLevel() {
  LevelResult result;
  // A negative value marks "not read yet"; the first ready pass stores the money the reward is
  // measured from.
  float moneyBefore = -1.0f;
  const double deadline = now() + kLevelTimeout;
  while (now() < deadline) {
    const Game* g = &game();
    if (!g->ready()) {
      frames(1);
      continue;
    }
    result.level = g->levels->fakeLevel();
    result.record = g->level().level();
    result.budget = g->level().countOfBullets();
    result.money = g->money->currentMoney();
    if (moneyBefore < 0.0f) moneyBefore = result.money;
    if (g->won() || g->lost()) {
      // The screens come up seconds after the deciding shot; a friendly hit in the winning shot loses.
      const double shown = now() + kStepTimeout;
      while (now() < shown && g->ui->currentUI() != g->ui->winUI() && g->ui->currentUI() != g->ui->lossUI()) {
        frames(1);
        g = &game();
      }
      // The screen decides, not the mode: a level that first counted as won can still end on the
      // loss screen.
      result.won = g->ui->currentUI() == g->ui->winUI();
      result.money = g->money->currentMoney();
      // Money is read again after the wait for the screen: 100 at the start and 150 now give a
      // reward of 50.
      result.reward = result.money - moneyBefore;
      // The reason turn gave is more exact, so it is kept when there is one.
      if (!result.won && result.reason.empty())
        result.reason = g->ui->currentUI() == g->ui->lossUI() ? "lost" : "no win or loss screen came up";
      return result;
    }
    if (g->startScreen()) {
      std::string error;
      if (!click(startPlayButton(*runtime_.scene(), error), error)) {
        result.reason = "the start screen's play control: " + error;
        return result;
      }
      continue;
    }
    if (g->aiming()) {
      const Turn t = turn(result);
      if (!t.fired) {
        result.reason = t.error;
        return result;
      }
      continue;
    }
    // Neither ended, starting nor aiming, for example between screens: let the game run on.
    frames(1);
  }
  result.reason = "the level did not end within " + amount(kLevelTimeout) + " seconds";
  return result;
}

// Valid only on the win screen. It returns once the start screen is up, the state from which
// playLevel can begin the next level.
bool Bot::nextLevel(std::string& error) {
  const Game* g = &game();
  if (!g->ready() || g->ui->currentUI() != g->ui->winUI()) {
    error = "not on the win screen";
    return false;
  }
  if (!click(buttonAt(*g->controls, "_nextLevelButton", error), error)) {
    error = "the next-level button: " + error;
    return false;
  }
  // The level map walks its marker and hands over to tap to play, which shows the start screen.
  const double deadline = now() + kStepTimeout;
  while (now() < deadline) {
    g = &game();
    if (g->ready() && g->startScreen()) return true;
    frames(1);
  }
  error = "the level map did not lead to the start screen within " + amount(kStepTimeout) + " seconds";
  return false;
}

// Stops at the first level not won. The exit code is 0 only when as many levels were won as asked
// for, so a failed step to the next level also gives 1.
int Bot::autoplay(int levels, std::ostream& out) {
  std::string error;
  if (!waitForGame(error)) {
    out << "autoplay: " << error << '\n';
    return 1;
  }
  // Flushing after each line lets a reader of the output follow the run while it plays. The
  // callback holds a reference to out.
  onShot = [&out](const Shot& shot) { out << shotLine(shot) << '\n' << std::flush; };
  int won = 0, shots = 0;
  float money = 0.0f;
  for (int i = 0; i < levels; ++i) {
    const LevelResult r = playLevel();
    out << levelLine(r) << '\n' << std::flush;
    shots += r.shots;
    money = r.money;
    if (!r.won) break;
    ++won;
    // After the last level the win screen is left as it is.
    if (i + 1 < levels && !nextLevel(error)) {
      out << "autoplay: " << error << '\n';
      break;
    }
  }
  out << "autoplay: " << won << " of " << levels << " levels won in " << shots << " shots, money "
      << amount(money) << '\n';
  return won == levels ? 0 : 1;
}

// Counts the levels that the lint report marks as played, so records outside the round do not
// lengthen the default run.
int Bot::roundLength(engine::Scene& scene) {
  const app::LevelLint::Report lint = app::LevelLint::check(scene);
  return static_cast<int>(std::count_if(lint.levels.begin(), lint.levels.end(),
                                        [](const app::LevelLint::Level& l) { return l.played; }));
}

// Two units destroyed give "level 3 shot 2/5: h 41.25 v 60.00, destroyed 2 (A, B): hit"; with
// none, the brackets are left out.
std::string Bot::shotLine(const Shot& shot) {
  std::string line = "level " + std::to_string(shot.level) + " shot " + std::to_string(shot.number) + "/" +
                     std::to_string(shot.budget) + ": h " + percent(shot.h) + " v " + percent(shot.v) +
                     ", destroyed " + std::to_string(shot.destroyed.size());
  for (std::size_t i = 0; i < shot.destroyed.size(); ++i) line += (i ? ", " : " (") + shot.destroyed[i];
  if (!shot.destroyed.empty()) line += ")";
  return line + ": " + shot.result;
}

std::string Bot::levelLine(const LevelResult& r) {
  std::string line = "level " + std::to_string(r.level);
  // The record is named only where it differs from the level number, as in "level 12 (record 2)".
  if (r.record != r.level) line += " (record " + std::to_string(r.record) + ")";
  if (r.won)
    return line + ": won with " + std::to_string(r.shots) + " of " + std::to_string(r.budget) +
           " shells, reward " + amount(r.reward) + ", money " + amount(r.money);
  return line + ": not won after " + std::to_string(r.shots) + " of " + std::to_string(r.budget) +
         " shells: " + r.reason;
}

}  // namespace app
