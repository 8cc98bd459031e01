// One headless frame of the game on its largest level (the one with the most units): update, physics, the
// camera rig and the UI laid out and gathered for the null renderer, while the player aims. The second case
// measures the frames in which a squad has just died and falls as a ragdoll. Each case runs a few seconds of
// frames from a fresh start and reports its 99th percentile frame time as the counter p99_ms.
//
// The content folder is the source tree's data/ unless VORLAITH_DATA names another, with VORLAITH_SCENE
// for a scene file in it other than the game scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/EngineComponents.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "game/flow/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameMode.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/units/HumanoidEnemy.h"
#include "sdk/SdkComponents.h"
#include "app/LevelChecker.h"
#include "app/LevelLint.h"

namespace {

constexpr int kFrames = 240;  // four seconds: a ragdoll has fallen and settled by then

std::string env(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

struct Content {
  std::string data = env("VORLAITH_DATA", VORLAITH_SOURCE_DATA_DIR);
  std::string scene;
  int level = 0;
  std::vector<std::string> tutorialKeys;
};

// The level with the most units, and what a returning player's store holds.
Content pick() {
  engine::registerEngineComponents();
  game::RegisterGameComponents();
  sdk::RegisterSdkComponents();
  Content c;
  c.scene = env("VORLAITH_SCENE", "");
  if (c.scene.empty()) c.scene = app::GameSession::gameScenePath(c.data);
  auto scene = engine::SceneLoader(c.data).load(c.scene);
  std::size_t most = 0;
  for (const app::LevelLint::Level& l : app::LevelLint::check(*scene).levels) {
    const std::size_t units =
        l.level->Enemies().size() + l.level->Friendly().size() + l.level->HelperDamagebleUnits().size();
    if (l.played && units > most) {
      most = units;
      c.level = l.number;
    }
  }
  c.tutorialKeys = app::LevelChecker::tutorialKeys(*scene);
  return c;
}

// The game on that level, in play and aiming, as a returning player has it.
std::unique_ptr<app::GameSession> start(const Content& c) {
  app::LevelChecker::returningPlayer(c.level, c.tutorialKeys);
  auto session = std::make_unique<app::GameSession>(c.data, c.scene);
  auto* manager = session->scene().findFirst<game::GameManager>(true);
  for (int i = 0; i < 120 && manager->currentGameMode() != manager->inGameMode(); ++i)
    session->driver().step();
  if (manager->currentGameMode() != manager->inGameMode())
    throw std::runtime_error("the level did not start");
  for (int i = 0; i < 60; ++i) session->driver().step();  // the camera has arrived
  return session;
}

void frame(benchmark::State& state, bool ragdoll) {
  std::unique_ptr<app::GameSession> session;
  try {
    static const Content content = pick();
    session = start(content);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  if (ragdoll) {
    const game::Level& level = *session->scene().findFirst<game::LevelManager>(true)->currentLevel();
    game::HumanoidEnemy* squad = nullptr;
    for (const auto& unit : level.Enemies())
      if (auto* s = dynamic_cast<game::HumanoidEnemy*>(unit.get()); s && !squad) squad = s;
    if (!squad) {
      state.SkipWithError("the largest level has no squad");
      return;
    }
    squad->TakeDamage();
  }
  std::vector<double> ms;
  ms.reserve(kFrames);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    session->driver().step();
    const auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["median_ms"] = ms[ms.size() / 2];
  session.reset();
  app::GameSession::resetGameStatics();
}

void aiming(benchmark::State& state) {
  frame(state, false);
}
void falling_squad(benchmark::State& state) {
  frame(state, true);
}

BENCHMARK(aiming)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(falling_squad)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
