/*
 * Checks that a camera's projection to pixels and its way back agree, and which camera counts as
 * the main one. Most tests share a fixture that owns a scene, puts a camera on a new object in it
 * and compares projected points, rays and unprojected points within small tolerances. The screen
 * size is static state that the projection depends on, so a test that needs a particular size sets
 * it before projecting. The last test goes through a runtime instead, where the main camera is
 * looked up without naming a scene.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"

namespace {

using engine::Camera;
using engine::Screen;

std::string str(const glm::vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

class CameraTest : public ::testing::Test {
 protected:
  // The size set by one test would otherwise carry over into the next, and the headless test reads
  // the size without setting it.
  void TearDown() override { Screen::reset(); }

  Camera& addCamera(glm::vec3 position, glm::vec3 euler, float fov = 60.0f) {
    auto& object = scene.createObject("Camera");
    object.transform().setLocalPosition(position);
    object.transform().setLocalEulerAngles(euler);
    auto& cam = object.addComponent<Camera>();
    cam.fieldOfView = fov;
    return cam;
  }

  engine::Scene scene;
};

TEST_F(CameraTest, WorldToScreenAndScreenRayRoundTrip) {
  struct Case {
    glm::ivec2 screen;
    glm::vec3 position, euler;
    float fov;
    glm::vec3 world;
  };
  const std::vector<Case> cases = {
      {{1080, 1920}, {0, 0, 0}, {0, 0, 0}, 60, {0, 0, 10}},
      {{1080, 1920}, {0, 0, 0}, {0, 0, 0}, 60, {2, -3, 15}},
      {{540, 960}, {5, 20, -30}, {35, 10, 0}, 45, {4, 1, 7}},
      {{1280, 720}, {-10, 3, 8}, {10, 200, 5}, 70, {-20, 0, -5}},
      {{720, 1280}, {0, 50, 0}, {89, 0, 0}, 30, {3, 0, 2}},
  };
  for (const Case& c : cases) {
    Screen::setSize(c.screen.x, c.screen.y);
    Camera& cam = addCamera(c.position, c.euler, c.fov);
    const glm::vec3 s = cam.worldToScreenPoint(c.world);
    // Depth is measured along the camera's forward axis, so a point off to the side has a smaller
    // z than its straight-line distance.
    const glm::vec3 toPoint = c.world - cam.transform().position();
    EXPECT_NEAR(s.z, glm::dot(toPoint, cam.transform().forward()), 1e-3f) << str(c.world);

    const engine::Ray ray = cam.screenPointToRay(s);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The direction has unit length, so this dot product is the distance along the ray to the spot
    // nearest the world point.
    const float t = glm::dot(c.world - ray.origin, ray.direction);
    EXPECT_GT(t, 0.0f);
    EXPECT_LT(glm::length(ray.getPoint(t) - c.world), 2e-3f) << str(c.world);
    EXPECT_LT(glm::length(cam.screenToWorldPoint(s) - c.world), 2e-3f) << str(c.world);
    // Each case adds its own camera, so the old one is removed before the next is made.
    scene.destroy(cam.gameObject());
    scene.flushDestroyed();
  }
}

TEST_F(CameraTest, ProjectsUnmirroredWithTheOriginAtTheLowerLeft) {
  Screen::setSize(1000, 2000);
  Camera& cam = addCamera({0, 0, 0}, {0, 0, 0}, 90);
  // With a 90° vertical field, the top edge at depth d is d units up, the right edge d × aspect across.
  const glm::vec3 centre = cam.worldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 500, 1e-3f);
  EXPECT_NEAR(centre.y, 1000, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  // The aspect is 1000 / 2000 = 0.5, so at depth 10 the view reaches 10 units up and 5 across,
  // which puts this point exactly in the corner.
  const glm::vec3 topRight = cam.worldToScreenPoint({5, 10, 10});
  EXPECT_NEAR(topRight.x, 1000, 1e-2f);
  EXPECT_NEAR(topRight.y, 2000, 1e-2f);
  // Halfway from the centre to the lower left corner: 500 - 250 = 250 across and 1000 - 500 = 500
  // up.
  const glm::vec3 lowerLeft = cam.worldToScreenPoint({-2.5f, -5, 10});
  EXPECT_NEAR(lowerLeft.x, 250, 1e-2f);
  EXPECT_NEAR(lowerLeft.y, 500, 1e-2f);
}

TEST_F(CameraTest, RayThroughTheCentreStartsOnTheNearPlaneAlongForward) {
  Camera& cam = addCamera({1, 2, 3}, {20, 40, 0});
  cam.nearClipPlane = 0.5f;
  const engine::Ray ray = cam.screenPointToRay(glm::vec2(Screen::width() / 2.0f, Screen::height() / 2.0f));
  EXPECT_LT(glm::length(ray.direction - cam.transform().forward()), 1e-5f);
  EXPECT_LT(glm::length(ray.origin - (glm::vec3(1, 2, 3) + cam.transform().forward() * 0.5f)), 1e-5f);
}

TEST_F(CameraTest, HeadlessScreenIsThePortraitReferenceSize) {
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  Camera& cam = addCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_NEAR(cam.worldToScreenPoint({0, 0, 5}).x, 540.0f, 1e-3f);
  // A minimized window reports zero; the last real size stays.
  Screen::setSize(0, 0);
  EXPECT_EQ(Screen::width(), 1080);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOneAndSkipsSwitchedOffOnes) {
  EXPECT_EQ(Camera::main(scene), nullptr);
  Camera& plain = addCamera({0, 0, 0}, {0, 0, 0});
  Camera& tagged = addCamera({0, 0, 0}, {0, 0, 0});
  tagged.gameObject().setTag(Camera::kMainCameraTag);
  scene.begin();
  EXPECT_EQ(Camera::main(scene), &tagged);
  // Disabling the component and deactivating the object both take a camera out of the choice, and
  // enabling the tagged one again restores its preference.
  tagged.setEnabled(false);
  EXPECT_EQ(Camera::main(scene), &plain);
  plain.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(scene), nullptr);
  tagged.setEnabled(true);
  EXPECT_EQ(Camera::main(scene), &tagged);
}

TEST(CameraMainTest, FindsTheCurrentRuntimeScene) {
  engine::Runtime runtime;
  auto scene = std::make_unique<engine::Scene>();
  Camera& cam = scene->createObject("Main").addComponent<Camera>();
  // Moving the pointer hands over ownership but leaves the scene object where it is, so `cam`
  // still refers to a live camera.
  runtime.setScene(std::move(scene));
  EXPECT_EQ(Camera::main(), &cam);
}

}  // namespace
