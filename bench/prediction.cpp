// The shot prediction on a level-like world: the plain per-chord loop against the shipped swept evaluation,
// for a shot that lands after about 150 chords and one that leaves the level and never touches anything.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "game/mortar/BallisticPrediction.h"
#include "tests/support/LevelLikeWorld.h"

namespace {

using engine::LayerMask;
using testsupport::LevelLikeWorld;

struct Shot {
  glm::vec3 force;
  glm::vec3 start;
};

using Predict = game::PhysicsHit (*)(const glm::vec3&, float, const glm::vec3&, LayerMask, LayerMask,
                                     engine::LineRenderer*, float, int);

// Every evaluation and the chord count share these masks, radius and step limit, so the figures
// stay comparable.
const LayerMask kDamage = LayerMask::only(LevelLikeWorld::kUnitLayer);
const LayerMask kIgnore = LayerMask::only(LevelLikeWorld::kAreaLayer).with(LayerMask::kIgnoreRaycast);
constexpr float kRadius = 8.0f;
constexpr int kSteps = 5000;

// Builds the world once and holds both shots, whose start heights come from the level's own ground
// and so need the level built first.
struct Fixture {
  engine::Runtime runtime;
  engine::Scene* scene = nullptr;
  LevelLikeWorld level;
  engine::LineRenderer* line = nullptr;
  Shot hit, miss;

  Fixture() {
    auto s = std::make_unique<engine::Scene>();
    // The raw pointer is taken before ownership moves into the runtime; moving a unique_ptr leaves
    // the Scene at the same address, so it stays valid.
    scene = s.get();
    runtime.setScene(std::move(s));
    level.build(*scene);
    line = &scene->createObject("Line").addComponent<engine::LineRenderer>();
    const float x = -60.0f, z = -150.0f;
    hit = {{0.0f, 15.0f, 20.0f}, {x, level.groundAt(x, z) + 2.0f, z}};
    const float mz = -185.0f;
    // Starts 20 above the ground at z = -185 and is pushed towards negative z, away from the
    // landing shot's start at z = -150.
    miss = {{0.0f, 25.0f, -40.0f}, {0.0f, level.groundAt(0.0f, mz) + 20.0f, mz}};
  }

  // Counts by running the plain loop with the line attached and reading how many positions it left
  // there, so the shipped benchmarks report the plain loop's count as well.
  int chords(const Shot& s) {
    game::BallisticPrediction::ChordByChord(s.force, 1.0f, s.start, kDamage, kIgnore, line, kRadius, kSteps);
    return line->positionCount();
  }
};

Fixture& fixture() {
  static Fixture f;
  // A function-local static, so the comparison runs once, on the first call and after f is
  // constructed; the lambda can name f without a capture because f is static too.
  static const bool checked = [] {
    // The two evaluations must agree before their times mean anything.
    for (const Shot* s : {&f.hit, &f.miss}) {
      const auto a = game::BallisticPrediction::ChordByChord(s->force, 1.0f, s->start, kDamage, kIgnore,
                                                             nullptr, kRadius, kSteps);
      const auto b = game::BallisticPrediction::Swept(s->force, 1.0f, s->start, kDamage, kIgnore, nullptr,
                                                      kRadius, kSteps);
      // Positions are compared exactly, with no tolerance, and a mismatch aborts the process
      // before a time is reported.
      if (a.position != b.position || a.collider.size() != b.collider.size()) {
        std::fprintf(stderr, "prediction: the two evaluations disagree\n");
        std::abort();
      }
    }
    return true;
  }();
  (void)checked;
  return f;
}

// The fixture is fetched before the timed loop, which keeps world building and the agreement check
// out of the measurement. The timed calls pass no line, and the chord count is taken after the
// loop ends.
void run(benchmark::State& state, Predict predict, bool landing) {
  Fixture& f = fixture();
  const Shot& shot = landing ? f.hit : f.miss;
  for (auto _ : state) {
    auto r = predict(shot.force, 1.0f, shot.start, kDamage, kIgnore, nullptr, kRadius, kSteps);
    benchmark::DoNotOptimize(r);
  }
  state.counters["chords"] = f.chords(shot);
}

void naive_hit(benchmark::State& s) {
  run(s, &game::BallisticPrediction::ChordByChord, true);
}
void naive_miss(benchmark::State& s) {
  run(s, &game::BallisticPrediction::ChordByChord, false);
}
void shipped_hit(benchmark::State& s) {
  run(s, &game::BallisticPrediction::Swept, true);
}
void shipped_miss(benchmark::State& s) {
  run(s, &game::BallisticPrediction::Swept, false);
}

BENCHMARK(naive_hit)->Unit(benchmark::kMicrosecond);
BENCHMARK(naive_miss)->Unit(benchmark::kMicrosecond);
BENCHMARK(shipped_hit)->Unit(benchmark::kMicrosecond);
BENCHMARK(shipped_miss)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
