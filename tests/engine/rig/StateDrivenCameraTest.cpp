/*
 * Runs a small rig frame by frame and checks which virtual camera is live and what pose reaches
 * the main camera. The animator's state picks the camera through the driver's map, the driver
 * blends from the old pose to the new one, and the brain copies the result after the frame's
 * LateUpdate calls. The fixture has already run one frame when a test starts, so the aiming camera
 * is live and the next change of state starts a blend or a cut. Calls to play or to the blend
 * setters show their effect only in the next frame.
 */
#include "engine/rig/StateDrivenCamera.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"

namespace {

using engine::StateDrivenCamera;
using engine::VirtualCamera;

void expectPose(const engine::Transform& t, const glm::vec3& position, float yaw) {
  EXPECT_NEAR(glm::distance(t.position(), position), 0.0f, 1e-4f) << t.position().x << " " << t.position().z;
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // is compared with 1.
  const glm::quat want = engine::Transform::quatFromEuler({0, yaw, 0});
  EXPECT_NEAR(std::abs(glm::dot(t.rotation(), want)), 1.0f, 1e-5f) << "yaw " << t.eulerAngles().y;
}

class StateDrivenCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Engine time is global, so it is reset before and after each test to keep one test's clock
    // out of the next.
    engine::Time::reset();
    auto scene = std::make_unique<engine::Scene>();
    engine::GameObject& rig = scene->createObject("CameraRig");
    animator = &rig.addComponent<engine::Animator>();
    // "OnGameStart" gets a state but no camera below, which lets tests reach the driver's
    // fallback.
    for (const char* name : {"Aiming", "BulletFollow", "Scanning", "OnGameStart"}) {
      engine::AnimationClip hold;
      hold.loop = true;
      animator->addState(name, hold);
    }
    driver = &rig.addComponent<StateDrivenCamera>();
    driver->setAnimatedTarget(animator);
    driver->setDefaultBlend(1.0f);
    aiming = camera(*scene, "AimingCam", {0, 0, 0}, 0, 40);
    follow = camera(*scene, "FollowCam", {10, 0, 0}, 90, 60);
    scanning = camera(*scene, "ScanCam", {0, 20, 0}, 180, 50);
    driver->map("Aiming", *aiming);
    driver->map("BulletFollow", *follow);
    driver->map("Scanning", *scanning);
    brain = &scene->createObject("Main Camera").addComponent<engine::CameraBrain>();
    rt.setScene(std::move(scene));
    // This first frame makes the aiming camera live, so the tests' own switches have a camera to
    // blend from.
    rt.frame(0.1f);
  }
  void TearDown() override { engine::Time::reset(); }
  VirtualCamera* camera(engine::Scene& scene, const std::string& name, glm::vec3 at, float yaw, float fov) {
    // The parent is found by name, so the rig object must exist before the first camera is made.
    engine::GameObject& o = scene.createObject(name, &scene.find("CameraRig")->transform());
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    auto& c = o.addComponent<VirtualCamera>();
    c.setFieldOfView(fov);
    return &c;
  }
  const engine::Transform& main() const { return brain->transform(); }

  // Owns the scene, and with it everything the raw pointers below refer to; they are valid only
  // while this runtime keeps that scene.
  engine::Runtime rt;
  engine::Animator* animator = nullptr;
  StateDrivenCamera* driver = nullptr;
  VirtualCamera* aiming = nullptr;
  VirtualCamera* follow = nullptr;
  VirtualCamera* scanning = nullptr;
  engine::CameraBrain* brain = nullptr;
};

TEST_F(StateDrivenCameraTest, FirstCameraCutsIn) {
  EXPECT_EQ(driver->liveChild(), aiming);
  EXPECT_FALSE(driver->isBlending());
  EXPECT_TRUE(brain->driving());
  EXPECT_EQ(brain->liveCamera(), aiming);
  expectPose(main(), {0, 0, 0}, 0);
  EXPECT_FLOAT_EQ(brain->fieldOfView(), 40.0f);
}

TEST_F(StateDrivenCameraTest, SwitchingStatePicksTheMappedCamera) {
  for (auto [name, cam] : {std::pair{"Scanning", scanning}, std::pair{"BulletFollow", follow},
                           std::pair{"Aiming", aiming}, std::pair{"OnGameStart", aiming}}) {
    SCOPED_TRACE(name);
    // A blend time of zero turns each switch into a cut, so one frame is enough to reach the final
    // pose.
    driver->setDefaultBlend(0.0f);
    animator->play(name);
    rt.frame(0.1f);
    EXPECT_EQ(driver->liveChild(), cam);
    EXPECT_EQ(brain->liveCamera(), cam);
    expectPose(main(), cam->worldPosition(), cam->transform().eulerAngles().y);
  }
}

TEST_F(StateDrivenCameraTest, StateWithoutACameraShowsTheHighestPriorityChild) {
  animator->play("OnGameStart");
  // The other two keep the priority they were created with, so raising this one decides the
  // fallback.
  scanning->setPriority(20);
  driver->setDefaultBlend(0.0f);
  rt.frame(0.1f);
  EXPECT_EQ(driver->liveChild(), scanning);
}

TEST_F(StateDrivenCameraTest, BlendHalfwayGivesTheHalfwayPose) {
  animator->play("BulletFollow");
  rt.frame(0.25f);
  EXPECT_TRUE(driver->isBlending());
  rt.frame(0.25f);
  EXPECT_NEAR(driver->blendProgress(), 0.5f, 1e-5f);
  // Two frames of 0.25 seconds are half of the 1 second blend: x is midway between 0 and 10, yaw
  // between 0 and 90, and the field of view between 40 and 60.
  expectPose(main(), {5, 0, 0}, 45);
  EXPECT_NEAR(brain->fieldOfView(), 50.0f, 1e-4f);
  // Eased, not linear: three quarters of the time cover more than three quarters of the way.
  rt.frame(0.25f);
  EXPECT_GT(main().position().x, 7.5f);
  rt.frame(0.25f);
  EXPECT_FALSE(driver->isBlending());
  expectPose(main(), {10, 0, 0}, 90);
  EXPECT_FLOAT_EQ(brain->fieldOfView(), 60.0f);
}

TEST_F(StateDrivenCameraTest, TheRigMovesTheSceneOnlyWhileTheLivePoseChanges) {
  rt.frame(0.1f);
  EXPECT_FALSE(rt.scene()->moving());
  animator->play("BulletFollow");
  rt.frame(0.25f);
  EXPECT_TRUE(rt.scene()->moving());
  // The first three frames complete the 1 second blend; the fourth changes nothing, so the scene
  // counts as still again.
  for (int i = 0; i < 4; ++i) rt.frame(0.25f);  // blend over, one frame held still
  EXPECT_FALSE(rt.scene()->moving());
  follow->transform().setPosition({11, 0, 0});
  rt.frame(0.1f);
  EXPECT_TRUE(rt.scene()->moving()) << "a camera moved by a follow or by code";
}

TEST_F(StateDrivenCameraTest, BlendTimeSetAfterPlayInTheSameFrameIsTheOneUsed) {
  animator->play("BulletFollow");
  driver->setDefaultBlend(1.5f);  // the order camera modes use: play, then set the time
  // The driver sees the new state and reads the blend time during the frame, not inside play, so
  // the later setter still counts.
  rt.frame(0.1f);
  EXPECT_FLOAT_EQ(driver->blendDuration(), 1.5f);
}

TEST_F(StateDrivenCameraTest, CustomBlendForThePairWinsOverTheDefault) {
  struct Pair {
    const char* from;
    const char* to;
    float time;
  };
  struct Case {
    std::vector<Pair> blends;
    float expected;
  };
  // From strongest to weakest: the exact pair, any camera to this one, this one to any camera, any
  // to any, then the default. The order in which entries were added does not decide it: in the
  // fifth case the second entry, 0.25, beats the first, 0.3.
  const std::vector<Case> cases = {
      {{}, 1.0f},
      {{{"AimingCam", "FollowCam", 0.5f}}, 0.5f},
      {{{"FollowCam", "AimingCam", 0.5f}}, 1.0f},  // the other direction only
      {{{"*", "FollowCam", 0.25f}, {"AimingCam", "FollowCam", 0.75f}}, 0.75f},
      {{{"AimingCam", "*", 0.3f}, {"*", "FollowCam", 0.25f}}, 0.25f},
      {{{"AimingCam", "*", 0.3f}, {"*", "*", 0.6f}}, 0.3f},
      {{{"*", "*", 0.6f}}, 0.6f},
      {{{"AimingCam", "FollowCam", 0.0f}}, 0.0f},  // a cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Cuts back to the aiming camera with no custom blends left. Adding the case's blends before
    // this frame would let a "*" entry time the way back as well.
    driver->clearBlends();
    driver->setDefaultBlend(0.0f);
    animator->play("Aiming");
    rt.frame(0.1f);
    for (const Pair& p : c.blends) driver->addBlend(p.from, p.to, p.time);
    driver->setDefaultBlend(1.0f);
    animator->play("BulletFollow");
    rt.frame(0.1f);
    EXPECT_FLOAT_EQ(driver->blendDuration(), c.expected);
    // One frame of 0.1 seconds has passed: the shortest real blend, 0.25, is still running, while
    // the zero one is already over.
    EXPECT_EQ(driver->isBlending(), c.expected > 0.1f);
    if (c.expected == 0.0f) expectPose(main(), {10, 0, 0}, 90);
  }
}

TEST_F(StateDrivenCameraTest, CustomBlendCarriesItsOwnEase) {
  driver->addBlend("AimingCam", "FollowCam", 1.0f, engine::Ease::Linear);
  animator->play("BulletFollow");
  rt.frame(0.25f);
  // A quarter of the time covers exactly a quarter of the 10 units, which the default ease would
  // not give.
  EXPECT_NEAR(main().position().x, 2.5f, 1e-4f);
}

TEST_F(StateDrivenCameraTest, InterruptedBlendStartsFromThePoseOnScreen) {
  driver->setDefaultBlend(1.0f);
  animator->play("BulletFollow");
  rt.frame(0.25f);
  rt.frame(0.25f);
  const glm::vec3 midway = main().position();
  // This zero is replaced by 2.0 before the frame runs, so the driver never uses it and the switch
  // is still a blend.
  driver->setDefaultBlend(0.0f);
  animator->play("Aiming");
  driver->setDefaultBlend(2.0f);
  // A frame of zero length starts the new blend without advancing it, so the camera must still be
  // where the interrupted one left it, not at the follow camera's pose.
  rt.frame(0.0f);
  EXPECT_TRUE(driver->isBlending());
  EXPECT_NEAR(glm::distance(main().position(), midway), 0.0f, 1e-4f);
  // Eight frames of 0.25 seconds fill the 2 second blend.
  for (int i = 0; i < 8; ++i) rt.frame(0.25f);
  expectPose(main(), {0, 0, 0}, 0);
}

TEST_F(StateDrivenCameraTest, BlendFollowsEngineTime) {
  engine::Time::setTimeScale(0.5f);
  animator->play("BulletFollow");
  rt.frame(0.25f);
  rt.frame(0.25f);
  rt.frame(0.25f);
  rt.frame(0.25f);
  // Four frames add up to 1 second, which half speed turns into 0.5 seconds of a 1 second blend.
  EXPECT_NEAR(driver->blendProgress(), 0.5f, 1e-5f);
}

// The pose reaches the main camera after every LateUpdate of the frame.
TEST_F(StateDrivenCameraTest, MainCameraSeesLateUpdateMovesInTheSameFrame) {
  // Moves its target one unit along z in each LateUpdate. The target has to be set before the
  // first frame, as it is used without a check.
  struct Mover : engine::Component {
    engine::Transform* target = nullptr;
    void LateUpdate() override { target->translate({0, 0, 1}); }
  };
  engine::GameObject& shell = rt.scene()->createObject("Shell");
  follow->setFollow(&shell.transform());
  follow->body().setFollowOffset({0, 2, -3});
  shell.addComponent<Mover>().target = &shell.transform();
  driver->setDefaultBlend(0.0f);
  animator->play("BulletFollow");
  rt.frame(0.1f);
  // The shell has reached z = 1 in this frame's LateUpdate, and the offset of -3 gives -2. A pose
  // taken before that would give -3.
  EXPECT_NEAR(glm::distance(main().position(), glm::vec3(0, 2, -2)), 0.0f, 1e-5f);
  rt.frame(0.1f);
  EXPECT_NEAR(glm::distance(main().position(), glm::vec3(0, 2, -1)), 0.0f, 1e-5f);
}

TEST_F(StateDrivenCameraTest, DisabledMappedCameraFallsBackAndBrainWithoutRigLeavesTheCamera) {
  driver->setDefaultBlend(0.0f);
  follow->setEnabled(false);
  animator->play("BulletFollow");
  rt.frame(0.1f);
  // The state is mapped, but its camera is disabled, so the driver chooses as if there were no
  // mapping.
  EXPECT_EQ(driver->liveChild(), aiming);

  // The cameras are children of the rig object and go inactive with it, so the brain has no camera
  // to fall back on and must leave its own transform alone.
  driver->gameObject().setActive(false);
  brain->transform().setPosition({7, 7, 7});
  rt.frame(0.1f);
  EXPECT_FALSE(brain->driving());
  EXPECT_EQ(brain->transform().position(), glm::vec3(7, 7, 7));
}

TEST_F(StateDrivenCameraTest, LiveCamerasShakeReachesTheMainCamera) {
  aiming->noise().setAmplitudeGain(2.0f);
  rt.frame(0.05f);
  // The camera's world position does not include the shake, which is why the two can be compared.
  EXPECT_GT(glm::distance(main().position(), aiming->worldPosition()), 1e-4f);
  aiming->noise().setAmplitudeGain(0.0f);
  rt.frame(0.05f);
  // With the gain back at zero the pose matches exactly: shake is applied on top each frame and
  // does not build up.
  expectPose(main(), aiming->worldPosition(), 0);
}

TEST(CameraBrainTest, WithoutAStateDrivenCameraTheHighestPriorityCameraIsLive) {
  engine::Time::reset();
  engine::Runtime rt;
  auto scene = std::make_unique<engine::Scene>();
  auto& low = scene->createObject("Low").addComponent<VirtualCamera>();
  auto& high = scene->createObject("High").addComponent<VirtualCamera>();
  high.setPriority(30);
  high.transform().setPosition({1, 2, 3});
  auto& brain = scene->createObject("Main Camera").addComponent<engine::CameraBrain>();
  rt.setScene(std::move(scene));
  rt.frame(0.1f);
  EXPECT_EQ(brain.liveCamera(), &high);
  EXPECT_EQ(brain.transform().position(), glm::vec3(1, 2, 3));
  // Priorities are compared again each frame, so overtaking 30 by one changes the live camera in
  // the next frame.
  low.setPriority(31);
  rt.frame(0.1f);
  EXPECT_EQ(brain.liveCamera(), &low);
  engine::Time::reset();
}

}  // namespace
