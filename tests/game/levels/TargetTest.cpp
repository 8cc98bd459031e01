/*
 * Runs whole frames on a small hand-built scene and checks where on-screen markers end up and when
 * their picture and name are shown. A test gives a marker a transform to follow, steps the
 * runtime, and compares the marker's position with the camera's own projection of that transform.
 * The clock, the screen and the drag tutorial's start event are static state shared by all tests,
 * so the fixture resets them around each one.
 */
#include "game/levels/Target.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/tutorials/DragTutorial.h"
#include "support/SetField.h"

namespace {

// Markers with a picture and a name label, a main camera at the origin looking along +Z, and a unit.
class TargetTest : public ::testing::Test {
 protected:
  // The raw pointers taken here stay good after the scene is moved into the runtime, because the
  // move hands over ownership and leaves the scene where it is.
  void SetUp() override {
    engine::Time::reset();
    engine::Screen::reset();
    game::DragTutorial::onStart.clear();
    game::Target::Register();
    auto built = std::make_unique<engine::Scene>();
    scene = built.get();
    engine::GameObject& cameraObject = scene->createObject("Camera");
    cameraObject.setTag(engine::Camera::kMainCameraTag);
    camera = &cameraObject.addComponent<engine::Camera>();
    unit = &scene->createObject("Unit").transform();
    unit->setPosition({2.0f, 1.0f, 20.0f});
    first = &marker("First");
    second = &marker("Second");
    runtime.setScene(std::move(built));
  }
  // The runtime still owns the scene and its markers at this point, as members are destroyed only
  // after TearDown, so the event is emptied while the subscribers still exist.
  void TearDown() override {
    game::DragTutorial::onStart.clear();
    engine::Time::reset();
  }

  // The child names matter: pictureShown and labelShown look up "Picture" and "Name" below the
  // marker.
  game::Target& marker(const char* name) {
    engine::GameObject& object = scene->createObject(name);
    auto& target = object.addComponent<game::Target>();
    auto& picture = scene->createObject("Picture", &object.transform()).addComponent<engine::UiImage>();
    auto& label = scene->createObject("Name", &object.transform()).addComponent<engine::Text>();
    setField(target, "Target", "_image", engine::Ref<engine::UiImage>(picture));
    setField(target, "Target", "_nameText", engine::Ref<engine::Text>(label));
    return target;
  }
  // The picture is hidden by disabling its component and the label by deactivating its object, so
  // the two helpers read different flags.
  static bool pictureShown(const game::Target& t) {
    return t.gameObject()
        .transform()
        .find("Picture")
        ->gameObject()
        .getComponent<engine::UiImage>()
        ->enabled();
  }
  static bool labelShown(const game::Target& t) {
    return t.gameObject().transform().find("Name")->gameObject().activeSelf();
  }
  // Projects with the camera pose at the moment of the call, so call it after the frame whose
  // marker is checked.
  glm::vec3 screenPointOf(const engine::Transform& t) const {
    return camera->worldToScreenPoint(t.position());
  }

  engine::Runtime runtime;
  engine::Scene* scene = nullptr;
  engine::Camera* camera = nullptr;
  engine::Transform* unit = nullptr;
  game::Target* first = nullptr;
  game::Target* second = nullptr;
};

// Writes the camera's pose of the frame after LateUpdate, as the camera rig does.
class RigStandIn : public engine::SceneSystem {
 public:
  explicit RigStandIn(engine::Scene&) {}
  void afterLateUpdate() override {
    // The pointer is null until a test sets it, and until then the camera is left alone.
    if (camera) camera->transform().setPosition(position);
  }
  engine::Camera* camera = nullptr;
  glm::vec3 position{0.0f};
};

TEST_F(TargetTest, AMarkerIsPlacedWithTheCameraPoseOfItsOwnFrame) {
  first->SetFollowObject(unit);
  RigStandIn& rig = scene->system<RigStandIn>();
  rig.camera = camera;
  // A camera following a shell, and a cut: every frame's marker stands where the frame shows its unit.
  for (const glm::vec3 at :
       {glm::vec3(0, 0, 1), glm::vec3(0, 0, 2), glm::vec3(0.5f, 0, 3), glm::vec3(-4, 2, 0)}) {
    // The pose reaches the camera only inside the frame. With the rig at z 1 the unit at z 20 is
    // 19 ahead, so a marker placed with the earlier pose at the origin would show a depth of 20
    // and fail.
    rig.position = at;
    runtime.frame(0.02f);
    EXPECT_EQ(first->transform().position(), screenPointOf(*unit)) << at.x << " " << at.y << " " << at.z;
  }
}

TEST_F(TargetTest, AMarkerStandsOverItsObjectAfterEveryFrame) {
  first->SetFollowObject(unit);
  runtime.frame(0.02f);
  const glm::vec3 at = screenPointOf(*unit);
  EXPECT_EQ(first->transform().position(), at);
  EXPECT_FLOAT_EQ(at.z, 20.0f);  // the distance in front of the camera

  unit->setPosition({-3.0f, 0.0f, 40.0f});
  runtime.frame(0.02f);
  EXPECT_EQ(first->transform().position(), screenPointOf(*unit));
  EXPECT_TRUE(pictureShown(*first));
}

TEST_F(TargetTest, FollowingNothingHidesThePictureButKeepsTheOldObject) {
  first->SetFollowObject(unit);
  first->SetFollowObject(nullptr);
  EXPECT_FALSE(pictureShown(*first));
  EXPECT_EQ(first->followTransform(), unit);
  // Moving the unit after the null call shows that the marker still tracks it and has not merely
  // kept an old position.
  unit->setPosition({5.0f, 0.0f, 30.0f});
  runtime.frame(0.02f);
  EXPECT_EQ(first->transform().position(), screenPointOf(*unit));
}

TEST_F(TargetTest, AMarkerWhoseObjectIsDestroyedStaysWhereItWasLastPlaced) {
  first->SetFollowObject(unit);
  runtime.frame(0.02f);
  const glm::vec3 last = first->transform().position();
  scene->destroy(unit->gameObject());
  runtime.frame(0.02f);
  runtime.frame(0.02f);
  EXPECT_EQ(first->transform().position(), last);
}

TEST_F(TargetTest, DragTutorialStartShowsAndHidesTheNamesOfMarkersThatFollowSomething) {
  first->SetFollowObject(unit);
  game::DragTutorial::onStart.raise(false);
  EXPECT_FALSE(labelShown(*first));
  EXPECT_TRUE(labelShown(*second));  // follows nothing yet: keeps its template's state
  game::DragTutorial::onStart.raise(true);
  EXPECT_TRUE(labelShown(*first));

  // A destroyed marker is no longer called.
  scene->destroy(first->gameObject());
  // The frame lets the destruction take effect before the event is raised again.
  runtime.frame(0.02f);
  second->SetFollowObject(unit);
  game::DragTutorial::onStart.raise(false);
  EXPECT_FALSE(labelShown(*second));
  // Two markers were made and one destroyed, so exactly the second one's subscription is left.
  EXPECT_EQ(game::DragTutorial::onStart.subscriberCount(), 1u);
}

}  // namespace
