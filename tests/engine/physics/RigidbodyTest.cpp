/*
 * Checks how a Rigidbody turns pushes, gravity and scene edits into motion, and when it leaves its
 * transform alone. Tests set up a body through the fixture, run a number of fixed steps and
 * compare velocity or position with values worked out from a step of 0.02 s, so 50 steps make one
 * second. Dynamic bodies write their motion to the transform, while kinematic ones take theirs
 * from it. The last test goes through a Runtime instead, to check that whole frames lead to the
 * same number of steps.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/Runtime.h"

namespace {

using physics_test::PhysicsScene;

class RigidbodyTest : public PhysicsScene {};

struct ForceCase {
  engine::ForceMode mode;
  float mass;
  glm::vec3 push;
  glm::vec3 velocityAfterOneStep;
};

TEST_F(RigidbodyTest, EachForceModeGivesItsVelocityAfterOneStep) {
  const float h = engine::Time::fixedDeltaTime();
  // Force is divided by mass and spread over the step: 10 / 2 * 0.02 = 0.1. Acceleration skips the
  // mass: 10 * 0.02 = 0.2. Impulse divides by mass but not time, so (10, 0, -4) gives (5, 0, -2).
  // VelocityChange uses neither.
  const ForceCase cases[] = {
      {engine::ForceMode::Force, 2.0f, {10, 0, 0}, {10 / 2.0f * h, 0, 0}},
      {engine::ForceMode::Acceleration, 2.0f, {10, 0, 0}, {10 * h, 0, 0}},
      {engine::ForceMode::Impulse, 2.0f, {10, 0, -4}, {5, 0, -2}},
      {engine::ForceMode::VelocityChange, 2.0f, {10, 0, 0}, {10, 0, 0}},
  };
  for (const ForceCase& c : cases) {
    auto& o = ball("Ball", {0, 10, 0}, 0.5f, c.mass);
    // Without gravity the push is the one source of velocity, so y must stay at 0.
    body(o).useGravity = false;
    body(o).addForce(c.push, c.mode);
    steps(1);
    const glm::vec3 v = body(o).velocity();
    EXPECT_NEAR(v.x, c.velocityAfterOneStep.x, 1e-5f) << static_cast<int>(c.mode);
    EXPECT_NEAR(v.y, c.velocityAfterOneStep.y, 1e-5f) << static_cast<int>(c.mode);
    EXPECT_NEAR(v.z, c.velocityAfterOneStep.z, 1e-5f) << static_cast<int>(c.mode);
    // A continuous force lasts one step only.
    steps(1);
    EXPECT_NEAR(body(o).velocity().x, c.velocityAfterOneStep.x, 1e-5f) << static_cast<int>(c.mode);
    // Takes the ball out of the way, since the next case creates its own at the same spot.
    o.setActive(false);
  }
}

TEST_F(RigidbodyTest, AnImpulseOnAUnitMassIsTheVelocityExactly) {
  auto& o = ball("Shell", {0, 1, 0}, 0.1f, 1.0f);
  const glm::vec3 push(3.25f, 17.5f, -41.0f);
  body(o).addForce(push, engine::ForceMode::Impulse);
  // Read before any step: an impulse changes the velocity at once, and gravity has had no chance
  // to alter it. The comparison is exact, so even a rounding error from the mass division would
  // fail.
  EXPECT_EQ(body(o).velocity(), push);
}

TEST_F(RigidbodyTest, GravityAcceleratesAndTheTransformFollows) {
  auto& o = ball("Ball", {0, 100, 0});
  steps(50);
  // 50 steps of 0.02 s are one second of fall.
  EXPECT_NEAR(body(o).velocity().y, -9.81f * 1.0f, 1e-3f);
  // Semi-implicit steps: y = 100 - g h^2 n (n + 1) / 2.
  EXPECT_NEAR(o.transform().position().y, 100.0f - 9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
  body(o).useGravity = false;
  // Switching gravity off does not stop the ball. It would coast on at about 9.81 m/s without
  // this.
  body(o).setVelocity({0, 0, 0});
  const float y = o.transform().position().y;
  steps(10);
  EXPECT_NEAR(o.transform().position().y, y, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodiesStayPut) {
  ground();
  auto& k = ball("Kinematic", {0, 5, 0}, 1.0f);
  body(k).isKinematic = true;
  body(k).addForce({0, 100, 0}, engine::ForceMode::VelocityChange);
  // Dropped 0.2 off centre, so it meets the kinematic ball's side slope and can roll off instead
  // of balancing on top.
  auto& falling = ball("Falling", {0.2f, 9, 0});
  steps(120);
  // Exact, because neither gravity, the push above nor the impact may move a kinematic body at
  // all.
  EXPECT_EQ(k.transform().position(), glm::vec3(0, 5, 0));
  EXPECT_EQ(body(k).velocity(), glm::vec3(0.0f));
  // The dynamic ball landed on it and rolled off or rests on it; it never went through.
  EXPECT_GT(falling.transform().position().y, 0.4f);
}

TEST_F(RigidbodyTest, TheWorldMovesWhileADynamicBodyIsAwake) {
  ground();
  auto& k = ball("Kinematic", {3, 5, 0}, 1.0f);
  body(k).isKinematic = true;
  steps(1);
  EXPECT_FALSE(world.moving()) << "kinematic bodies never sleep and move nothing on their own";
  auto& falling = ball("Falling", {0, 2, 0});
  steps(1);
  EXPECT_TRUE(world.moving());
  steps(400);  // landed, settled and fell asleep
  EXPECT_FALSE(world.moving());
  // A push on a sleeping body has to wake it, otherwise the velocity would never show as motion.
  body(falling).addForce({0, 3, 0}, engine::ForceMode::VelocityChange);
  steps(1);
  EXPECT_TRUE(world.moving());
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransform) {
  auto& k = box("Platform", {0, 0, 0}, {2, 1, 2});
  k.addComponent<engine::Rigidbody>().isKinematic = true;
  k.transform().setPosition({10, 0, 0});
  steps(1);
  // The platform is 2 wide, so it now covers x = 9 to 11. The second ray checks that nothing is
  // left behind at the old place.
  EXPECT_TRUE(rayDownHits({10, 5, 0}));
  EXPECT_FALSE(rayDownHits({0, 5, 0}));
}

TEST_F(RigidbodyTest, AKinematicLimbFollowsTheFigureItHangsFrom) {
  auto& figure = scene.createObject("Figure");
  auto& limb = box("Limb", {0, 0, 0}, {1, 1, 1});
  limb.transform().setParent(&figure.transform(), false);
  limb.addComponent<engine::Rigidbody>().isKinematic = true;
  // The figure alone is moved, and it has no body. The limb's local position stays the same, so
  // its body must follow the world placement.
  figure.transform().setPosition({0, 0, 30});
  steps(1);
  EXPECT_TRUE(rayDownHits({0, 5, 30}));
  EXPECT_FALSE(rayDownHits({0, 5, 0}));
}

TEST_F(RigidbodyTest, TurningKinematicOffLetsItFallAsARagdollPart) {
  ground();
  auto& limb = ball("Limb", {0, 5, 0});
  body(limb).isKinematic = true;
  steps(10);
  EXPECT_EQ(limb.transform().position().y, 5.0f);
  body(limb).isKinematic = false;
  // Falling 4.5 m takes just under one second. These two seconds leave time to settle with the
  // centre one radius above the ground.
  steps(100);
  EXPECT_NEAR(limb.transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, SceneCodeMovingADynamicBodyTeleportsIt) {
  auto& o = ball("Ball", {0, 10, 0});
  body(o).useGravity = false;
  body(o).setVelocity({1, 0, 0});
  steps(1);
  o.transform().setPosition({50, 10, 0});
  steps(1);
  // One step at 1 m/s from the new place: 50 + 0.02. Velocity survives the teleport, and the old
  // position must not be written back over the new one.
  EXPECT_NEAR(o.transform().position().x, 50.02f, 1e-4f);
  EXPECT_NEAR(body(o).velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, BodiesUnderAMovedParentWriteBackInWorldSpace) {
  auto& parent = scene.createObject("Squad");
  parent.transform().setPosition({100, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  auto& child = ball("Figure", {0, 0, 0});
  child.transform().setParent(&parent.transform(), false);
  // This point lies on the axis the parent is turned about, so the figure's world position is
  // (100, 10, 0) despite the turn.
  child.transform().setLocalPosition({0, 10, 0});
  // Rejoin with the new placement.
  child.setActive(false);
  child.setActive(true);
  steps(10);
  EXPECT_NEAR(child.transform().position().x, 100.0f, 1e-4f);
  EXPECT_LT(child.transform().position().y, 10.0f);
}

TEST_F(RigidbodyTest, NoPushOutsideTheWorld) {
  auto& o = ball("Ball", {0, 10, 0});
  o.setActive(false);
  // The push is dropped, not stored: the velocity is still zero once the object is active again.
  body(o).addForce({5, 0, 0}, engine::ForceMode::VelocityChange);
  EXPECT_EQ(body(o).velocity(), glm::vec3(0.0f));
  o.setActive(true);
  EXPECT_EQ(body(o).velocity(), glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, ANonPositiveMassIsSimulatedAsATinyOne) {
  // A mass of 0 would make the inverse mass infinite. The ball must still fall, with a finite
  // velocity.
  auto& o = ball("Ball", {0, 10, 0}, 0.5f, 0.0f);
  steps(5);
  EXPECT_LT(o.transform().position().y, 10.0f);
  EXPECT_TRUE(std::isfinite(body(o).velocity().y));
}

// Runs outside the fixture, so it resets the shared clock itself at both ends.
TEST(RigidbodyRuntimeTest, TheFrameLoopStepsPhysicsOncePerFixedStep) {
  engine::Time::reset();
  engine::Runtime rt;
  auto scene = std::make_unique<engine::Scene>();
  auto& o = scene->createObject("Ball");
  o.transform().setPosition({0, 100, 0});
  o.addComponent<engine::SphereCollider>();
  auto& rb = o.addComponent<engine::Rigidbody>();
  // Passing on the unique_ptr changes the owner but does not move the Scene object, so rb stays
  // valid.
  rt.setScene(std::move(scene));
  for (int i = 0; i < 25; ++i) rt.frame(0.04f);  // two steps a frame
  EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f * 50, 1e-3f);
  engine::Time::reset();
}

}  // namespace
