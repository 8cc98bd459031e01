// One headless frame of the game on its largest level (the one with the most units): update, physics, the
// camera rig and the UI laid out and gathered for the null renderer, while the player aims. The second case
// measures the frames in which a squad has just died and falls as a ragdoll. The dense cases play level 12
// with each of its units copied 10 or 50 times onto a grid 9 m apart (a copy of data/ made here), so that
// units crowd each other's explosion areas. Each case runs a few seconds of frames from a fresh start and
// reports its 99th percentile frame time as the counter p99_ms, and the heap allocations of an average
// frame as allocs_per_frame.
//
// The content folder is the source tree's data/ unless VORLAITH_DATA names another, with VORLAITH_SCENE
// for a scene file in it other than the game scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DataDir.h"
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

// Every heap allocation of the program, for allocs_per_frame. The replaced operators pair malloc with free;
// GCC cannot see that through its inlining and would warn about a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
std::atomic<long long> gAllocations{0};

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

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
  // Before the first load: a material looked up without its loader stays the default one for the run.
  app::useContent(c.data);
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

// A copy of the content in which every unit of level 12 stands `copies` times, on a grid 9 m apart around
// the level's own units; the copies join the level's lists like the originals.
Content dense(const Content& base, int copies) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vorlaith-bench-dense" + std::to_string(copies));
  fs::remove_all(dir);
  fs::copy(base.data, dir, fs::copy_options::recursive);
  const fs::path levelFile = dir / "templates" / "levels" / "level12.json";
  nlohmann::json level;
  std::ifstream(levelFile) >> level;
  std::vector<nlohmann::json> units;
  for (const auto& child : level["children"])
    if (child.contains("template") && child["template"].get<std::string>().starts_with("templates/units/"))
      units.push_back(child);
  const int total = static_cast<int>(units.size()) * copies;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(total))));
  constexpr float kSpacing = 9.0f;
  auto& lists = level["components"][0];
  for (int i = 0; i < total; ++i) {
    nlohmann::json unit = units[static_cast<std::size_t>(i) % units.size()];
    const std::string name = unit["name"].get<std::string>();
    if (i >= static_cast<int>(units.size())) {
      unit["name"] = name + "_" + std::to_string(i);
      for (const char* list : {"enemies", "friendly", "_helperDamagebleUnits"})
        for (const auto& entry : lists[list])
          if (entry == name) {
            lists[list].push_back(unit["name"]);
            break;
          }
    }
    auto& at = unit["transform"]["position"];
    at[0] = (static_cast<float>(i % side) - side / 2.0f) * kSpacing;
    at[2] = 20.0f + (static_cast<float>(i / side) - side / 2.0f) * kSpacing;
    if (i < static_cast<int>(units.size()))
      for (auto& child : level["children"])
        if (child["name"] == name) child = unit;
    if (i >= static_cast<int>(units.size())) level["children"].push_back(unit);
  }
  std::ofstream(levelFile) << level.dump();
  Content c = base;
  c.data = dir.string();
  c.scene = app::GameSession::gameScenePath(c.data);
  c.level = 12;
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

void frame(benchmark::State& state, bool ragdoll, int copies = 1) {
  std::unique_ptr<app::GameSession> session;
  try {
    static const Content content = pick();
    session = start(copies > 1 ? dense(content, copies) : content);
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
  const long long allocationsBefore = gAllocations.load();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    session->driver().step();
    const auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(gAllocations.load() - allocationsBefore) / static_cast<double>(ms.size());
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

void aiming_dense10(benchmark::State& state) {
  frame(state, false, 10);
}
void aiming_dense50(benchmark::State& state) {
  frame(state, false, 50);
}

BENCHMARK(aiming)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(falling_squad)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(aiming_dense10)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(aiming_dense50)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
