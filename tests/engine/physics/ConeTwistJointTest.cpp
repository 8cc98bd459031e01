#include "engine/physics/ConeTwistJoint.h"

#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using physics_test::PhysicsScene;

class ConeTwistJointTest : public PhysicsScene {
 protected:
  // A kinematic torso and an arm hanging from it by a joint at the shoulder (0, 10, 0).
  void SetUp() override {
    PhysicsScene::SetUp();
    torso = &ball("Torso", {0, 10.5f, 0}, 0.5f);
    body(*torso).isKinematic = true;
    arm = &ball("Arm", {1.5f, 10, 0}, 0.3f);
    joint = &arm->addComponent<engine::ConeTwistJoint>();
    joint->connectedBody = engine::Ref<engine::Rigidbody>(&body(*torso));
    joint->anchor = {-1.5f, 0, 0};
    joint->swingSpan1 = joint->swingSpan2 = 80.0f;
  }
  float shoulderGap() const {
    return glm::length(arm->transform().transformPoint({-1.5f, 0, 0}) - glm::vec3(0, 10, 0));
  }

  engine::GameObject* torso = nullptr;
  engine::GameObject* arm = nullptr;
  engine::ConeTwistJoint* joint = nullptr;
};

TEST_F(ConeTwistJointTest, TheArmSwingsDownButStaysOnTheShoulder) {
  EXPECT_FALSE(joint->connected());  // until the next sync, when its fields are set
  world.syncTransforms();
  EXPECT_TRUE(joint->connected());
  steps(200);
  EXPECT_LT(shoulderGap(), 0.05f);
  EXPECT_LT(arm->transform().position().y, 9.5f);
}

TEST_F(ConeTwistJointTest, TheJointLetsGoWhileABodyIsOutAndHoldsAgainWhenItReturns) {
  steps(1);
  EXPECT_TRUE(joint->connected());
  torso->setActive(false);
  EXPECT_FALSE(joint->connected());
  steps(20);
  EXPECT_GT(shoulderGap(), 0.5f);  // fell freely
  arm->transform().setPosition({1.5f, 10, 0});
  arm->transform().setRotation(glm::quat(1, 0, 0, 0));
  body(*arm).setVelocity({0, 0, 0});
  torso->setActive(true);
  steps(200);
  EXPECT_TRUE(joint->connected());
  EXPECT_LT(shoulderGap(), 0.05f);
  EXPECT_EQ(world.connectedJointCount(), 1);
  joint->setEnabled(false);
  EXPECT_EQ(world.connectedJointCount(), 0);
}

TEST_F(ConeTwistJointTest, ADestroyedPartnerLeavesTheJointLoose) {
  steps(1);
  scene.destroy(*torso);
  scene.flushDestroyed();
  steps(20);
  EXPECT_FALSE(joint->connected());
  EXPECT_EQ(world.connectedJointCount(), 0);
  EXPECT_LT(arm->transform().position().y, 9.5f);  // falling, not pinned where the torso was
}

TEST_F(ConeTwistJointTest, ANewPartnerFieldTakesEffectAtTheNextStep) {
  steps(30);  // still swinging, so awake
  // No partner: the arm hangs from where its shoulder is now, and the torso rising leaves it there.
  joint->connectedBody = nullptr;
  steps(1);
  EXPECT_TRUE(joint->connected());
  const glm::vec3 held = arm->transform().transformPoint({-1.5f, 0, 0});
  for (int i = 1; i <= 50; ++i) {
    torso->transform().setPosition({0, 10.5f + 0.2f * static_cast<float>(i), 0});
    steps(1);
  }
  steps(100);
  EXPECT_LT(glm::length(arm->transform().transformPoint({-1.5f, 0, 0}) - held), 0.1f)
      << "held where it was, not by the torso 10 m up nor at the world's origin";
}

}  // namespace
