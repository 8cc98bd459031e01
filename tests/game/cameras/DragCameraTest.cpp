#include "game/cameras/DragCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/Plane.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/cameras/AimingCamera.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/ScanningCamera.h"
#include "game/tutorials/DragTutorial.h"
#include "support/GameTestSupport.h"

namespace {

// The fixture's scanning view: home at the origin, panning 5 right, 5 left, 10 forward and 2 back, under a
// main camera 20 units up looking straight down.
class DragCameraTest : public gametest::GameTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    GameTest::SetUp();
    game::DragTutorial::onTutorialDone.clear();
    game::DragTutorial::onTutorialDone.subscribe([this] { ++dragEvents; });
    Load();
  }
  void TearDown() override {
    game::DragTutorial::onTutorialDone.clear();
    GameTest::TearDown();
  }

  game::CameraManager& cameras() const { return Get<game::CameraManager>("Managers"); }
  game::DragCamera& drag() const { return Get<game::DragCamera>("Rig/Drag"); }
  glm::vec3 home() const { return Object("Rig/Drag/Home").transform().position(); }
  void scan() { cameras().SwitchCamera(cameras().scanningCamera()); }
  void aim() { cameras().SwitchCamera(cameras().aimingCamera()); }
  static engine::ScriptedInput& script() { return engine::Input::instance().script(); }

  glm::vec3 ground(glm::vec2 screen) const {
    const engine::Ray ray = engine::Camera::main(scene())->screenPointToRay(screen);
    const engine::Plane plane({0.0f, 1.0f, 0.0f}, glm::vec3(0.0f));
    return ray.getPoint(*plane.raycast(ray));
  }
  // Presses at the centre of the screen and holds the pointer at `offset` pixels from there.
  void pressAndHoldAt(glm::vec2 offset) {
    script()
        .pointerDown(center.x, center.y)
        .nextFrame()
        .pointerMove(center.x + offset.x, center.y + offset.y);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) Advance(kFrame);
  }

  const glm::vec2 center{540.0f, 960.0f};
  int dragEvents = 0;
};

TEST_F(DragCameraTest, DisabledUntilScanningAndThenLookingStraightDown) {
  EXPECT_FALSE(drag().enabled());
  scan();
  EXPECT_TRUE(drag().enabled());
  const glm::vec3 down = drag().transform().forward();
  EXPECT_NEAR(down.y, -1.0f, 1e-5f);
  aim();
  EXPECT_FALSE(drag().enabled());
}

TEST_F(DragCameraTest, TheViewFollowsTheFingerAndStopsAtTheEdgeWhileTheOtherAxisMovesOn) {
  scan();
  const glm::vec2 offset{-400.0f, 5.0f};
  const glm::vec3 direction = ground(center) - ground(center + offset);
  ASSERT_GT(direction.x, 4.0f);  // far past the right edge within a few frames
  pressAndHoldAt(offset);

  float furthest = 0.0f;
  const int moving = 359;
  for (int i = 0; i < 1 + moving; ++i) {  // the press frame moves nothing
    frames(1);
    furthest = std::max(furthest, home().x);
  }
  EXPECT_NEAR(home().x, 5.0f, 1e-3f);
  EXPECT_LE(furthest, 5.0f);
  // Never clamped along z: the same share of the way every frame.
  EXPECT_NEAR(home().z, moving * direction.z * 2.0f * kFrame, 1e-3f);
  EXPECT_NE(home().z, 0.0f);
  EXPECT_FLOAT_EQ(home().y, 0.0f);
  EXPECT_EQ(dragEvents, moving);
}

TEST_F(DragCameraTest, APressThatMovesOnWithinItsFrameStillPansFromWhereItWentDown) {
  // A quick finger: its press and first moves reach the game in one frame. The pan starts from the press,
  // and a flick released within that frame leaves the view where it was, as one released a frame later.
  scan();
  const glm::vec2 to = center + glm::vec2(-100.0f, 40.0f);
  script()
      .pointerDown(center.x, center.y)
      .pointerMove(center.x - 50.0f, center.y + 20.0f)
      .pointerMove(to.x, to.y);
  frames(1);
  const glm::vec3 direction = ground(center) - ground(to);
  EXPECT_NEAR(home().x, direction.x * 2.0f * kFrame, 1e-4f);
  EXPECT_NEAR(home().z, direction.z * 2.0f * kFrame, 1e-4f);
  EXPECT_EQ(dragEvents, 1);
  script().pointerUp(to.x, to.y);
  frames(1);

  const glm::vec3 before = home();
  script().pointerDown(center.x, center.y).pointerMove(to.x, to.y).pointerUp(to.x, to.y);
  frames(3);
  EXPECT_EQ(home(), before);
  EXPECT_EQ(dragEvents, 1);
}

TEST_F(DragCameraTest, TwoTouchesFreezeTheView) {
  scan();
  script().touches(2);
  pressAndHoldAt({-300.0f, 200.0f});
  frames(30);
  EXPECT_EQ(home(), glm::vec3(0.0f));
  EXPECT_EQ(dragEvents, 0);

  script().touches(1);
  frames(2);
  EXPECT_NE(home(), glm::vec3(0.0f));
}

TEST_F(DragCameraTest, MovesOfAtMostTheThresholdLeaveTheViewStill) {
  scan();
  // About 0.012 ground units per pixel from 20 units up; the threshold is 0.01.
  const float step = glm::length(ground(center + glm::vec2(1.0f, 0.0f)) - ground(center));
  ASSERT_GT(step, 0.01f);
  ASSERT_LT(step * 0.5f, 0.01f);

  pressAndHoldAt({0.5f, 0.0f});
  frames(10);
  EXPECT_EQ(home(), glm::vec3(0.0f));
  EXPECT_EQ(dragEvents, 0);

  script().pointerMove(center.x + 1.0f, center.y);
  frames(3);
  EXPECT_NE(home(), glm::vec3(0.0f));
  EXPECT_EQ(dragEvents, 3);
}

TEST_F(DragCameraTest, LeavingTheScanningViewGoesHomeAndPanningStartsAgainFromThere) {
  scan();
  pressAndHoldAt({-400.0f, 0.0f});
  frames(400);
  EXPECT_NEAR(home().x, 5.0f, 1e-3f);

  aim();
  EXPECT_EQ(Object("Rig/Drag/Home").transform().localPosition(), glm::vec3(0.0f));
  scan();
  frames(400);  // still held: the same pan from home again
  EXPECT_NEAR(home().x, 5.0f, 1e-3f);
}

}  // namespace
