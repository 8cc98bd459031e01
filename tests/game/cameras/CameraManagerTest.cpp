/*
 * Checks what switching between camera views changes in a loaded level: the rig's animator state,
 * its default blend time, and the objects a view moves or retargets. The tests enter one view,
 * then switch to the aiming view and expect what was altered in between to be put back. The
 * accessors look objects up by path, so they are of use only once SetUp has loaded the level.
 */
#include "game/cameras/CameraManager.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/rig/BodyStage.h"
#include "engine/rig/StateDrivenCamera.h"
#include "engine/rig/VirtualCamera.h"
#include "game/cameras/AimingCamera.h"
#include "game/cameras/BulletFollowCamera.h"
#include "game/cameras/DragCamera.h"
#include "game/cameras/ExplosionCamera.h"
#include "game/cameras/ScanningCamera.h"
#include "support/GameTestSupport.h"

namespace {

class CameraManagerTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Load();
  }
  game::CameraManager& cameras() const { return Get<game::CameraManager>("Managers"); }
  engine::StateDrivenCamera& rig() const { return Get<engine::StateDrivenCamera>("Rig"); }
  engine::VirtualCamera& follow() const { return Get<engine::VirtualCamera>("Rig/Follow"); }
  std::string State() const { return Get<engine::Animator>("Rig").currentState(); }
};

TEST_F(CameraManagerTest, TheShellFollowCameraTracksEachShellAndAimingPutsItBack) {
  engine::GameObject& shell = scene().createObject("Shell");
  shell.transform().setPosition({4.0f, 1.0f, 2.0f});
  // Read before the switch, because the offset expected below is measured from where the camera
  // stood at this moment.
  const glm::vec3 cameraAt = follow().worldPosition();
  cameras().bulletFollowCamera()->SetFollowTarget(shell.transform());
  cameras().SwitchCamera(cameras().bulletFollowCamera());
  EXPECT_EQ(State(), "BulletFollow");
  EXPECT_FLOAT_EQ(rig().defaultBlend(), 1.5f);
  EXPECT_EQ(follow().follow(), &shell.transform());
  EXPECT_EQ(follow().lookAt(), &shell.transform());
  // A camera that stood at (0, 5, 0), for example, would get the offset (-4, 4, -2); added to the
  // shell's position, that gives its old place again.
  EXPECT_EQ(follow().body().followOffset(),
            cameraAt - glm::vec3(4.0f, 1.0f, 2.0f));  // starts where it stands

  cameras().SwitchCamera(cameras().aimingCamera());
  EXPECT_EQ(State(), "Aiming");
  EXPECT_EQ(follow().follow(), &Object("Mortar").transform());
  EXPECT_EQ(follow().body().followOffset(), glm::vec3(0.0f, 3.0f, -6.0f));
  EXPECT_FLOAT_EQ(rig().defaultBlend(), 1.5f);  // a shot without an explosion area blends back slowly
}

TEST_F(CameraManagerTest, LeavingTheExplosionViewPutsItsPointBackAndCuts) {
  engine::Transform& point = Object("ExplosionPoint").transform();
  cameras().SwitchCamera(cameras().explosionCamera());
  EXPECT_EQ(State(), "ExplosionCamera");
  point.setPosition({50.0f, 2.0f, 80.0f});  // the shot moved it to the predicted impact
  cameras().SwitchCamera(cameras().aimingCamera());
  EXPECT_EQ(point.position(), glm::vec3(0.0f, 0.0f, 30.0f));
  EXPECT_FLOAT_EQ(rig().defaultBlend(), 0.01f);
}

TEST_F(CameraManagerTest, ScanningPansOnlyWhileItIsTheView) {
  game::DragCamera& drag = Get<game::DragCamera>("Rig/Drag");
  engine::Transform& home = Object("Rig/Drag/Home").transform();
  EXPECT_FALSE(drag.enabled());
  cameras().SwitchCamera(cameras().scanningCamera());
  EXPECT_EQ(State(), "Scanning");
  EXPECT_TRUE(drag.enabled());
  EXPECT_FLOAT_EQ(rig().defaultBlend(), 0.01f);
  // Straight down, heading with the mortar (the level turned it by 90 degrees).
  EXPECT_NEAR(glm::dot(drag.transform().forward(), glm::vec3(0, -1, 0)), 1.0f, 1e-4f);
  // When looking straight down, the forward vector carries no heading, so the camera's up vector
  // is compared with the mortar's forward. A dot product near 1 means the two unit vectors point
  // the same way.
  EXPECT_NEAR(glm::dot(drag.transform().up(), Object("Mortar").transform().forward()), 1.0f, 1e-4f);
  // No drag input is scripted here, so the home object is moved by hand to give the switch
  // something to undo.
  home.setLocalPosition({3.0f, 0.0f, 4.0f});
  cameras().SwitchCamera(cameras().aimingCamera());
  EXPECT_FALSE(drag.enabled());
  EXPECT_EQ(home.localPosition(), glm::vec3(0.0f));  // the view is back home
}

}  // namespace
