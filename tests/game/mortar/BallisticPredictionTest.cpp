/*
 * Fires the same shots through two evaluations of a ballistic path, one chord by chord and one
 * swept, and demands identical results. The chord-by-chord run is the yardstick, and expectSame
 * compares the end point, the colliders and, if asked, the drawn line. Shots come from a seeded
 * generator, from a table of edge cases and from worlds with unusual gravity. Counters in the
 * fixture show whether the random shots were varied enough to mean something.
 */
#include "game/mortar/BallisticPrediction.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "support/LevelLikeWorld.h"

namespace {

using engine::LayerMask;
using testsupport::LevelLikeWorld;

// Comparing bit patterns is stricter than comparing floats: 0.0 and -0.0 count as different, and a
// NaN equals another with the same bits.
std::array<std::uint32_t, 3> bits(const glm::vec3& v) {
  return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
          std::bit_cast<std::uint32_t>(v.z)};
}

class BallisticPredictionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::reset();
    auto s = std::make_unique<engine::Scene>();
    scene = s.get();
    rt.setScene(std::move(s));
    level.build(*scene);
    naiveLine = &scene->createObject("NaiveLine").addComponent<engine::LineRenderer>();
    sweptLine = &scene->createObject("SweptLine").addComponent<engine::LineRenderer>();
  }
  void TearDown() override { engine::Time::reset(); }

  // Both evaluations of one shot, compared to the bit: point, colliders in order, and the line.
  void expectSame(const glm::vec3& force, float mass, const glm::vec3& start, LayerMask damage,
                  LayerMask ignore, float radius, int steps, bool withLine, const std::string& what) {
    // This run gets a line even when withLine is false, because the contact count below is read
    // from it.
    const auto a =
        game::BallisticPrediction::ChordByChord(force, mass, start, damage, ignore, naiveLine, radius, steps);
    // A null line also exercises the swept evaluation without drawing, which must not change the
    // point or the colliders.
    const auto b = game::BallisticPrediction::Swept(force, mass, start, damage, ignore,
                                                    withLine ? sweptLine : nullptr, radius, steps);
    EXPECT_EQ(bits(a.position), bits(b.position)) << what;
    // The sizes must match before the loop indexes both lists. A failed ASSERT leaves only this
    // function, so the caller goes on with its next shot.
    ASSERT_EQ(a.collider.size(), b.collider.size()) << what;
    for (std::size_t i = 0; i < a.collider.size(); ++i)
      EXPECT_EQ(a.collider[i].get(), b.collider[i].get()) << what;
    if (withLine) {
      ASSERT_EQ(naiveLine->positionCount(), sweptLine->positionCount()) << what;
      for (int i = 0; i < naiveLine->positionCount(); ++i)
        ASSERT_EQ(bits(naiveLine->positions()[static_cast<std::size_t>(i)]),
                  bits(sweptLine->positions()[static_cast<std::size_t>(i)]))
            << what << " point " << i;
    }
    // A line with fewer points than the step limit counts as stopped by a contact. With a limit of
    // 5000, a line of 120 points is a contact and one of 5000 a miss; a limit of 0 can only be a
    // miss.
    const bool contact = naiveLine->positionCount() < steps;
    contacts += contact;
    misses += !contact;
    damaging += !a.collider.empty();
  }

  engine::Runtime rt;
  engine::Scene* scene = nullptr;
  LevelLikeWorld level;
  engine::LineRenderer* naiveLine = nullptr;
  engine::LineRenderer* sweptLine = nullptr;
  // Each test gets a new fixture, so the counts cover that test's shots alone.
  int contacts = 0, misses = 0, damaging = 0;
};

TEST_F(BallisticPredictionTest, BothEvaluationsAgreeToTheBitOnRandomShots) {
  // The fixed seed makes the shots repeatable. Adding or removing a draw in the loop shifts the
  // shots after it and may upset the minimum counts at the end.
  testsupport::SplitMix rng(2024);
  const LayerMask damage = LayerMask::only(LevelLikeWorld::kUnitLayer);
  // The last choice ignores the very layer that takes damage, so the two masks overlap.
  const LayerMask ignoreChoices[] = {
      LayerMask::only(LevelLikeWorld::kAreaLayer).with(LayerMask::kIgnoreRaycast),
      LayerMask::only(LayerMask::kIgnoreRaycast), LayerMask::none(),
      LayerMask::only(LevelLikeWorld::kUnitLayer).with(LevelLikeWorld::kAreaLayer)};
  for (int shot = 0; shot < 300; ++shot) {
    const float x = rng.uniform(-190, 190), z = rng.uniform(-190, 190);
    const glm::vec3 start(x, level.groundAt(x, z) + rng.uniform(1.5f, 40.0f), z);
    // Yaw covers a full turn, while pitch runs from about 17 degrees below the horizon to about 83
    // above it.
    const float yaw = rng.uniform(0, 6.2831853f), pitch = rng.uniform(-0.3f, 1.45f),
                power = rng.uniform(5, 90);
    // The direction has length 1, so the force is exactly as long as power; yaw 0 with pitch 0
    // points along +Z.
    const glm::vec3 force =
        glm::vec3(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)) * power;
    // About one shot in five gets a limit below 400, which can end the path in mid-air; the rest
    // may use 5000 steps.
    const int steps = rng.below(5) == 0 ? rng.below(400) : 5000;
    expectSame(force, 1.0f, start, damage, ignoreChoices[rng.below(4)], rng.uniform(0.5f, 15.0f), steps,
               rng.below(3) == 0, "shot " + std::to_string(shot));
  }
  // Contacts, shots that reach units and shots that touch nothing all came up.
  EXPECT_GT(contacts, 100);
  EXPECT_GT(damaging, 5);
  EXPECT_GT(misses, 40);
}

TEST_F(BallisticPredictionTest, BothEvaluationsAgreeOnTheEdgeCases) {
  const LayerMask damage = LayerMask::only(LevelLikeWorld::kUnitLayer);
  const LayerMask areas = LayerMask::only(LevelLikeWorld::kAreaLayer);
  const glm::vec3 unitAt = level.units[4]->transform().position();
  const glm::vec3 onTop = unitAt + glm::vec3(0, 1.5f, 0);
  struct Case {
    const char* what;
    glm::vec3 force;
    glm::vec3 start;
    LayerMask ignore;
    int steps;
  };
  // Limits of 0, 1 and 2 test the shortest paths, and most cases start 1.5 above a unit, so
  // contact can come early.
  const Case cases[] = {
      {"no steps", {10, 10, 0}, onTop, areas, 0},
      {"one step", {10, 10, 0}, onTop, areas, 1},
      {"two steps", {10, -60, 0}, onTop, areas, 2},
      {"first chord", {0, -200, 0}, onTop, areas, 5000},
      {"straight up and down", {0, 30, 0}, onTop, areas, 5000},
      {"everything ignored", {20, 5, 0}, onTop, LayerMask::all(), 5000},
      {"off the level", {0, 40, -90}, {0, 40, -170}, areas, 5000},
      {"through the areas", {30, 30, 30}, {-100, 50, -100}, LayerMask::none(), 5000},
      {"no force", {0, 0, 0}, onTop, areas, 300},
      {"far out", {0, 0, 0}, {5000, 100, 5000}, areas, 5000},
  };
  for (const Case& c : cases)
    expectSame(c.force, 1.0f, c.start, damage, c.ignore, 6.0f, c.steps, true, c.what);
  // A heavier shell flies slower along the same line.
  expectSame({40, 40, 0}, 2.5f, onTop, damage, areas, 6.0f, 5000, true, "mass 2.5");
}

TEST_F(BallisticPredictionTest, WithoutGravityPullingStraightDownNoShortcutIsTaken) {
  // The sideways pull of 0.5 bends the path out of its vertical plane. A shortcut that assumed a
  // straight downward pull would show up as a different point or line.
  engine::PhysicsWorld::current().setGravity({0.5f, -9.81f, 0});
  expectSame({0, 30, -60}, 1.0f, {0, 40, -170}, LayerMask::only(8), LayerMask::only(7), 6.0f, 5000, true,
             "tilted");
  // Replaces the tilted gravity. The shell starts upwards and is pulled upwards, so it never comes
  // back down.
  engine::PhysicsWorld::current().setGravity({0, 4, 0});
  expectSame({0, 30, -60}, 1.0f, {0, 40, -170}, LayerMask::only(8), LayerMask::only(7), 6.0f, 5000, true,
             "upward");
}

}  // namespace
