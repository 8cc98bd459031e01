// Static colliders and still kinematic bodies rest inside the world; whatever moves or changes meets them
// as before.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using physics_test::ContactLog;
using physics_test::PhysicsScene;

class RestTest : public PhysicsScene {
 protected:
  // A ball that landed on the ground and fell asleep there.
  engine::GameObject& sleepingBall(const glm::vec3& at) {
    auto& b = ball("Ball", at + glm::vec3(0, 0.5f, 0));
    steps(300);
    EXPECT_TRUE(body(b).isSleeping());
    return b;
  }
};

TEST_F(RestTest, AStaticColliderThatArrivesOnASleepingBodyIsHeardOf) {
  struct Case {
    const char* name;
    bool trigger;
    bool addedThere;  // or moved there from far away after resting
  };
  const Case cases[] = {
      {"trigger added", true, true},
      {"trigger moved", true, false},
      {"wall moved", false, false},
  };
  ground();
  for (const Case& c : cases) {
    auto& b = sleepingBall({0, 0, 0});
    auto& log = b.addComponent<ContactLog>();
    auto& area =
        box("Area", c.addedThere ? glm::vec3(0, 0.5f, 0) : glm::vec3(40, 0.5f, 0), {2, 2, 2}, 0, c.trigger);
    if (!c.addedThere) {
      steps(50);
      area.transform().setPosition({0, 0.5f, 0});
    }
    steps(2);
    EXPECT_EQ(log.events, std::vector<std::string>{c.trigger ? "trigger Area" : "collision Area"}) << c.name;
    scene.destroy(area);
    scene.destroy(b);
    scene.flushDestroyed();
  }
}

TEST_F(RestTest, ABodyRestingOnAStillKinematicPlatformSleepsAndWakesWhenItMoves) {
  auto& platform = box("Platform", {0, 0, 0}, {4, 1, 4});
  platform.addComponent<engine::Rigidbody>().isKinematic = true;
  auto& b = ball("Ball", {0, 1.0f, 0});
  steps(400);
  EXPECT_FALSE(world.moving()) << "the ball rests on a platform that does not move";
  // The platform comes up under it: the ball rides up with it.
  for (int i = 1; i <= 25; ++i) {
    platform.transform().setPosition({0, 0.04f * static_cast<float>(i), 0});
    steps(1);
  }
  EXPECT_TRUE(world.moving());
  EXPECT_GT(b.transform().position().y, 1.8f);
}

TEST_F(RestTest, AKinematicPlatformThatStopsComesToRestWhetherOrNotQueriesSyncedItsMoves) {
  for (bool queried : {false, true}) {
    auto& platform = box("Platform", {0, 0, 0}, {4, 1, 4});
    platform.addComponent<engine::Rigidbody>().isKinematic = true;
    auto& b = ball("Ball", {0, 1.0f, 0});
    steps(300);
    for (int i = 1; i <= 10; ++i) {
      platform.transform().setPosition({0, 0.05f * static_cast<float>(i), 0});
      if (queried) world.syncTransforms();  // as a raycast between the move and the step would
      steps(1);
    }
    // Stopped: the platform carries on pushing nothing, so the ball settles on it and the world rests.
    steps(300);
    EXPECT_NEAR(b.transform().position().y, 1.5f, 0.05f) << (queried ? "queried" : "stepped");
    EXPECT_FALSE(world.moving()) << (queried ? "queried" : "stepped");
    scene.destroy(platform);
    scene.destroy(b);
    scene.flushDestroyed();
  }
}

TEST_F(RestTest, ASleepingBodyStaysWhereItSleepsWhenItsParentIsMoved) {
  auto& squad = scene.createObject("Squad");
  ground();
  auto& b = ball("Figure", {0, 0.5f, 0});
  b.transform().setParent(&squad.transform());
  steps(300);
  ASSERT_TRUE(body(b).isSleeping());
  const glm::vec3 resting = b.transform().position();
  squad.transform().setPosition({10, 0, 0});
  steps(1);
  EXPECT_NEAR(glm::length(b.transform().position() - resting), 0.0f, 1e-4f);
  EXPECT_TRUE(rayDownHits(resting + glm::vec3(0, 5, 0)));
}

}  // namespace
