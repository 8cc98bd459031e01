// The start-up scene's intro while the game scene loads behind it, headless with the null renderer and
// the real time of each frame. intro reports the worst frame before the game scene takes over
// (worst_intro_ms in real time, worst_intro_cpu_ms in this thread's processor time, which a busy machine
// does not inflate), the worst of the frame that hands over and the game scene's first frame
// (handover_ms, handover_cpu_ms: the game scene begins there) and how many intro frames ran. load_steps
// runs the game scene's build step by step and reports the longest single step in processor time
// (longest_step_ms: what no frame budget can split) and the sum of all steps. direct_load is the same
// build in one go, as tools and tests load a scene.
//
// Each run starts cold, as a fresh process does: nothing of the content is cached. The content folder is
// the source tree's data/ unless VORLAITH_DATA names another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app/DataDir.h"
#include "app/GameSession.h"
#include "app/Headless.h"
#include "engine/EngineComponents.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneBuild.h"
#include "engine/data/SceneLoad.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/SpriteSource.h"
#include "game/flow/GameComponents.h"
#include "sdk/SdkComponents.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

const std::string& data() {
  static const std::string dir = [] {
    const char* env = std::getenv("VORLAITH_DATA");
    return std::string(env && *env ? env : VORLAITH_SOURCE_DATA_DIR);
  }();
  return dir;
}

// Forgets every cached asset, as between two test cases, and sets the content up as the app does.
// This thread's processor time: a step's own cost, whatever else the machine runs.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void cold() {
  engine::DataLibrary::instance().clear();
  engine::RenderAssets::clear();
  engine::SpriteSource::clear();
  app::GameSession::resetGameStatics();
  engine::Prefs::reset();
  engine::registerEngineComponents();
  game::RegisterGameComponents();
  sdk::RegisterSdkComponents();
  app::useContent(data());
}

void intro(benchmark::State& state) {
  double worst = 0, worstCpu = 0, handover = 0, handoverCpu = 0;
  int frames = 0;
  for (auto _ : state) {
    cold();
    engine::Runtime runtime;
    app::Headless headless(runtime);
    runtime.setScene(engine::SceneLoader(data()).load(0));
    const std::string startup = runtime.scene()->name();
    worst = worstCpu = handover = handoverCpu = 0;
    frames = 0;
    // Up to the frame at whose end the game scene takes over, then the game scene's first frame.
    for (int after = 0; after < 2 && frames < 600;) {
      const Clock::time_point t0 = Clock::now();
      const double c0 = cpuMs();
      runtime.frame(1.0f / 60);
      const double took = ms(Clock::now() - t0), cpu = cpuMs() - c0;
      if (after == 0 && runtime.scene()->name() == startup) {
        worst = std::max(worst, took);
        worstCpu = std::max(worstCpu, cpu);
        ++frames;
      } else {
        handover = std::max(handover, took);
        handoverCpu = std::max(handoverCpu, cpu);
        ++after;
      }
    }
  }
  state.counters["worst_intro_ms"] = worst;
  state.counters["worst_intro_cpu_ms"] = worstCpu;
  state.counters["handover_ms"] = handover;
  state.counters["handover_cpu_ms"] = handoverCpu;
  state.counters["intro_frames"] = frames;
  cold();
}

void load_steps(benchmark::State& state) {
  double longest = 0, total = 0;
  int steps = 0;
  for (auto _ : state) {
    cold();
    engine::SceneBuild build(data(), app::GameSession::gameScenePath(data()));
    longest = total = 0;
    steps = 0;
    for (bool done = false; !done; ++steps) {
      const double t0 = cpuMs();
      done = build.stepOnce();
      const double took = cpuMs() - t0;
      longest = std::max(longest, took);
      total += took;
    }
  }
  state.counters["longest_step_ms"] = longest;
  state.counters["total_ms"] = total;
  state.counters["steps"] = steps;
  cold();
}

void direct_load(benchmark::State& state) {
  for (auto _ : state) {
    cold();
    benchmark::DoNotOptimize(engine::SceneLoader(data()).load(app::GameSession::gameScenePath(data())));
  }
  cold();
}

BENCHMARK(intro)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(load_steps)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(direct_load)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
