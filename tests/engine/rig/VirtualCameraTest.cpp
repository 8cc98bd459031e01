/*
 * Checks how a virtual camera follows a target, turns to look at it, shakes, and creates its
 * stages on demand. The fixture builds a scene with a turned parent, a child point used as the
 * target, and a camera. Each test changes settings and runs frames before reading the result. The
 * position without shake comes from worldPosition or the transform, while pose adds the shake on
 * top, so many checks compare the two.
 */
#include "engine/rig/VirtualCamera.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

using engine::VirtualCamera;

class VirtualCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Engine time is static state shared by the whole test process, so it is reset here and again
    // in TearDown; otherwise one test's frames would shift the next test's clock.
    engine::Time::reset();
    auto scene = std::make_unique<engine::Scene>();
    engine::GameObject& mortar = scene->createObject("Mortar");
    mortar.transform().setPosition({5, 0, 5});
    mortar.transform().setEulerAngles({0, 90, 0});
    target = &scene->createObject("Point", &mortar.transform()).transform();
    cam = &scene->createObject("Cam").addComponent<VirtualCamera>();
    // Moving the unique_ptr hands over ownership without moving the scene itself, so target and
    // cam, taken just above, still point at live objects.
    rt.setScene(std::move(scene));
  }
  void TearDown() override { engine::Time::reset(); }

  engine::Runtime rt;
  engine::Transform* target = nullptr;
  VirtualCamera* cam = nullptr;
};

TEST_F(VirtualCameraTest, FollowOffsetIsInWorldSpaceAndLookAtTurnsTheCamera) {
  cam->setFollow(target);
  cam->setLookAt(target);
  // The target stands at (5, 0, 5), so a world-space offset of (0, 3, -4) puts the camera at (5,
  // 3, 1). Had the offset turned with the parent, its -4 would lie along x instead of z.
  cam->body().setFollowOffset({0, 3, -4});
  rt.frame(0.1f);
  // The target's parent is turned 90 degrees; the offset is not.
  EXPECT_NEAR(glm::distance(cam->worldPosition(), glm::vec3(5, 3, 1)), 0.0f, 1e-5f);
  const glm::vec3 toTarget = glm::normalize(target->position() - cam->worldPosition());
  // Both vectors have unit length, so a dot product of 1 means that the camera faces exactly along
  // the line to the target.
  EXPECT_NEAR(glm::dot(cam->transform().forward(), toTarget), 1.0f, 1e-5f);
}

// How the shell-follow camera picks up a new shell: it keeps standing where it is.
TEST_F(VirtualCameraTest, OffsetFromTheCurrentPositionKeepsTheCameraInPlace) {
  cam->transform().setPosition({1, 10, -20});
  rt.frame(0.1f);
  target->setPosition({4, 2, 0});
  // The offset is (1, 10, -20) - (4, 2, 0) = (-3, 8, -20), which added to the target gives the
  // camera's own position again. When the target later moves 5 along z, the camera goes from -20
  // to -15.
  cam->body().setFollowOffset(cam->worldPosition() - target->position());
  cam->setFollow(target);
  rt.frame(0.1f);
  EXPECT_NEAR(glm::distance(cam->worldPosition(), glm::vec3(1, 10, -20)), 0.0f, 1e-5f);
  target->translate({0, 0, 5});
  rt.frame(0.1f);
  EXPECT_NEAR(glm::distance(cam->worldPosition(), glm::vec3(1, 10, -15)), 0.0f, 1e-5f);
}

TEST_F(VirtualCameraTest, DestroyedTargetsLeaveTheCameraWhereItStood) {
  cam->setFollow(target);
  cam->setLookAt(target);
  cam->body().setFollowOffset({0, 1, 0});
  rt.frame(0.1f);
  const glm::vec3 before = cam->worldPosition();
  rt.scene()->destroy(target->gameObject());
  rt.frame(0.1f);
  rt.frame(0.1f);
  // Both pointers must read as null instead of dangling, and the exact comparison below shows that
  // losing the target caused not even a small correction.
  EXPECT_EQ(cam->follow(), nullptr);
  EXPECT_EQ(cam->lookAt(), nullptr);
  EXPECT_EQ(cam->worldPosition(), before);
}

TEST_F(VirtualCameraTest, ZeroGainMeansNoShake) {
  cam->transform().setPosition({1, 2, 3});
  cam->transform().setEulerAngles({10, 20, 0});
  cam->noise().setPositionAmplitude(glm::vec3(1.0f));
  cam->noise().setRotationAmplitude(glm::vec3(5.0f));
  // Both amplitudes are nonzero, so only the gain can be what silences the shake.
  cam->noise().setAmplitudeGain(0.0f);
  for (int i = 0; i < 50; ++i) {
    rt.frame(0.037f);
    const engine::CameraPose p = cam->pose();
    // Compared exactly, because a gain of zero must add nothing at all, not merely something
    // small.
    ASSERT_EQ(p.position, cam->transform().position());
    ASSERT_EQ(p.rotation, cam->transform().rotation());
  }
}

TEST_F(VirtualCameraTest, ShakeScalesWithTheGainAndNeverMovesTheTransform) {
  cam->noise().setPositionAmplitude(glm::vec3(0.5f));
  cam->noise().setRotationAmplitude(glm::vec3(2.0f));
  float largest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    rt.frame(0.033f);
    cam->noise().setAmplitudeGain(1.0f);
    const engine::CameraPose one = cam->pose();
    // No frame runs between the two pose calls, so both sample the same moment of the noise and
    // differ only by the gain. The camera stands at the origin, so the pose position is the shake
    // itself.
    cam->noise().setAmplitudeGain(2.0f);
    const engine::CameraPose two = cam->pose();
    EXPECT_NEAR(glm::distance(two.position, 2.0f * one.position), 0.0f, 1e-5f);
    // Each axis may reach the amplitude of 0.5, so the longest possible shake is 0.5 * sqrt(3),
    // about 0.87.
    EXPECT_LE(glm::length(one.position), 0.5f * std::sqrt(3.0f) + 1e-5f);
    largest = std::max(largest, glm::length(one.position));
    EXPECT_EQ(cam->transform().position(), glm::vec3(0.0f));
  }
  // Noise that stayed at zero would pass every check in the loop; this one rules it out.
  EXPECT_GT(largest, 0.05f);
}

TEST_F(VirtualCameraTest, ShakeIsTheSameForTheSameSeed) {
  auto& twin = rt.scene()->createObject("Twin").addComponent<VirtualCamera>();
  auto& other = rt.scene()->createObject("Other").addComponent<VirtualCamera>();
  for (VirtualCamera* c : {cam, &twin, &other}) {
    c->noise().setAmplitudeGain(1.0f);
    c->noise().setSeed(7);
  }
  other.noise().setSeed(8);
  bool differs = false;
  for (int i = 0; i < 20; ++i) {
    rt.frame(0.05f);
    EXPECT_EQ(cam->pose().position, twin.pose().position);
    EXPECT_EQ(cam->pose().rotation, twin.pose().rotation);
    // Collected over all frames, since two seeds may agree at a single moment without being the
    // same noise.
    differs = differs || cam->pose().position != other.pose().position;
  }
  EXPECT_TRUE(differs);
}

TEST_F(VirtualCameraTest, FrequencyGainZeroFreezesTheShake) {
  cam->noise().setAmplitudeGain(1.0f);
  rt.frame(0.05f);
  cam->noise().setFrequencyGain(0.0f);
  // Read after the frequency gain drops to zero, so the comparison is between two poses one frame
  // apart with the noise standing still.
  const glm::vec3 held = cam->pose().position;
  rt.frame(0.05f);
  EXPECT_EQ(cam->pose().position, held);
  cam->noise().setFrequencyGain(3.0f);
  rt.frame(0.05f);
  EXPECT_NE(cam->pose().position, held);
}

TEST_F(VirtualCameraTest, StagesAreComponentsAddedWhenFirstAskedFor) {
  EXPECT_EQ(cam->gameObject().getComponent<engine::NoiseStage>(), nullptr);
  engine::NoiseStage& noise = cam->noise();
  EXPECT_EQ(&cam->noise(), &noise);
  EXPECT_EQ(cam->gameObject().getComponents<engine::NoiseStage>().size(), 1u);
  engine::BodyStage& body = cam->body();
  EXPECT_EQ(&body, cam->gameObject().getComponent<engine::BodyStage>());

  // Only the gain is set, so this relies on the default position amplitude being nonzero.
  noise.setAmplitudeGain(3.0f);
  rt.frame(0.05f);
  EXPECT_NE(cam->pose().position, cam->worldPosition());
  noise.setEnabled(false);  // a switched-off stage does not shake
  rt.frame(0.05f);
  EXPECT_EQ(cam->pose().position, cam->worldPosition());
}

}  // namespace
