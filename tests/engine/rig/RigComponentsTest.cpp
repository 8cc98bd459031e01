/*
 * Builds a camera rig the way loaded data would, by writing component fields through their
 * registered names, and runs it for a few frames. The animator's state selects a virtual camera,
 * the state-driven camera blends towards it, and the brain puts the result on the main camera's
 * transform. A second test looks at the registered field types themselves. Registration has to
 * come before any field is looked up by name.
 */
#include "engine/rig/RigComponents.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/StateDrivenCamera.h"
#include "engine/rig/VirtualCamera.h"
#include "support/SetField.h"

namespace {

TEST(RigComponentsTest, RigBuiltFromDataPicksAndBlendsItsCameras) {
  engine::registerRigComponents();
  engine::Time::reset();
  engine::Runtime rt;
  auto scene = std::make_unique<engine::Scene>();
  engine::GameObject& rig = scene->createObject("CameraRig");
  auto& animator = rig.addComponent<engine::Animator>();
  animator.addState("Aiming", {});
  animator.addState("Scanning", {});
  auto& driver = rig.addComponent<engine::StateDrivenCamera>();
  auto camera = [&](const char* name) -> engine::VirtualCamera& {
    // Each camera is made as a child of the rig, which is where the driver looks for its cameras.
    // The lambda uses the scene pointer, so it must not be called after the scene has been moved
    // into the runtime.
    return scene->createObject(name, &rig.transform()).addComponent<engine::VirtualCamera>();
  };
  engine::VirtualCamera& aim = camera("AimingCam");
  engine::VirtualCamera& scan = camera("ScanCam");
  engine::Transform& point = scene->createObject("ScanPoint").transform();
  point.setPosition({3, 0, 3});
  auto& body = scan.gameObject().addComponent<engine::BodyStage>();
  auto& noise = scan.gameObject().addComponent<engine::NoiseStage>();
  auto& brain = scene->createObject("Main Camera").addComponent<engine::CameraBrain>();

  setField(scan, "VirtualCamera", "follow", engine::Ref<engine::Transform>(point));
  setField(scan, "VirtualCamera", "fieldOfView", 35.0f);
  setField(body, "BodyStage", "followOffset", glm::vec3(0, 40, 0));
  setField(noise, "NoiseStage", "seed", 5);
  setField(driver, "StateDrivenCamera", "animatedTarget", engine::Ref<engine::Animator>(animator));
  using Cameras = std::vector<std::pair<std::string, engine::Ref<engine::VirtualCamera>>>;
  // Maps animator state names to cameras. The blend below names its camera by game object instead,
  // so "Scanning" and "ScanCam" are different kinds of key.
  setField(driver, "StateDrivenCamera", "states",
           Cameras{{"Aiming", engine::Ref(aim)}, {"Scanning", engine::Ref(scan)}});
  setField(driver, "StateDrivenCamera", "defaultBlend", 3.0f);
  // "*" stands for whichever camera is being left. This entry has to beat the 3 second default set
  // above.
  setField(driver, "StateDrivenCamera", "blends",
           std::vector<engine::StateDrivenCamera::CustomBlend>{{"*", "ScanCam", 0.5f, engine::Ease::Linear}});
  rt.setScene(std::move(scene));

  rt.frame(0.1f);
  EXPECT_EQ(brain.liveCamera(), &aim);
  animator.play("Scanning");
  rt.frame(0.25f);
  EXPECT_EQ(driver.liveChild(), &scan);
  EXPECT_FLOAT_EQ(driver.blendDuration(), 0.5f);
  // The scan camera sits at the point (3, 0, 3) plus the offset (0, 40, 0). After 0.25 of 0.5
  // seconds the height is halfway from 0 to 40.
  EXPECT_NEAR(brain.transform().position().y, 20.0f, 1e-3f);  // linear, halfway
  // The camera must use the stages already added to its object; with separate ones, the offset and
  // seed written above would have no effect.
  EXPECT_EQ(&scan.body(), &body);
  EXPECT_EQ(&scan.noise(), &noise);
  rt.frame(0.25f);
  EXPECT_NEAR(glm::distance(brain.transform().position(), glm::vec3(3, 40, 3)), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(brain.fieldOfView(), 35.0f);
  engine::Time::reset();
}

TEST(RigComponentsTest, EveryRigClassIsKnownToData) {
  engine::registerRigComponents();
  for (const char* name : {"VirtualCamera", "BodyStage", "NoiseStage", "StateDrivenCamera", "CameraBrain"}) {
    const engine::ClassInfo* info = engine::Registry::find(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->makeComponent) << name;
  }
  // No driver instance exists here: only the field's type description is read, so a null object is
  // enough.
  void* self = nullptr;
  const auto* eases =
      engine::Registry::findField(*engine::Registry::find("StateDrivenCamera"), "defaultBlendEase", self);
  ASSERT_NE(eases, nullptr);
  ASSERT_EQ(eases->type->kind, engine::FieldKind::Enum);
  // Pins the number of eases that data can choose from; adding or removing one means changing this
  // count.
  EXPECT_EQ(eases->type->enumValues.size(), 10u);
  const auto* states =
      engine::Registry::findField(*engine::Registry::find("StateDrivenCamera"), "states", self);
  ASSERT_NE(states, nullptr);
  // A map from state name to camera reference, matching the list of pairs written in the test
  // above.
  EXPECT_EQ(states->type->kind, engine::FieldKind::Map);
  EXPECT_EQ(states->type->element->kind, engine::FieldKind::ComponentRef);
  const auto* blends =
      engine::Registry::findField(*engine::Registry::find("StateDrivenCamera"), "blends", self);
  ASSERT_NE(blends, nullptr);
  EXPECT_EQ(blends->type->element->kind, engine::FieldKind::Record);
}

}  // namespace
