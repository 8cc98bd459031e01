/*
 * Checks where a burn mark is put after an explosion: a downward ray looks for a surface above the
 * shell, and a hit moves the mark there and turns it to the surface, while a miss leaves its pose
 * alone. One table varies the height and layer of flat ground around the ends of the ray; a
 * separate test uses a slope to check the turn.
 */
#include "game/units/BurnMark.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

struct RayCase {
  const char* name;
  float surfaceAbove;  // height of the ground's top face above the exploding shell
  int layer;
  bool placed;
};

class BurnMarkTest : public ::testing::TestWithParam<RayCase> {};

// The ray runs from 10 units above the shell down to 2 above it, on every layer but "ignore raycast".
TEST_P(BurnMarkTest, TheRayReachesFromTenDownToTwoUnitsAboveTheShell) {
  const RayCase& c = GetParam();
  engine::Scene scene;
  scene.begin();
  const glm::vec3 shell(3.0f, 20.0f, -4.0f);
  auto& ground = scene.createObject("Ground");
  ground.setLayer(c.layer);
  // The box is 1 unit high, so its centre lies 0.5 below its top. With the surface 2.1 above a
  // shell at height 20, the centre is at 21.6 and the top at 22.1.
  ground.transform().setPosition({0.0f, shell.y + c.surfaceAbove - 0.5f, 0.0f});
  ground.addComponent<engine::BoxCollider>().size = {50.0f, 1.0f, 50.0f};

  auto& mark = scene.createObject("Burn");
  // A pose unlike the shell's and the ground's, so a mark that was moved by mistake cannot pass
  // for one left alone.
  const glm::vec3 authored(1.0f, 2.0f, 3.0f);
  const glm::quat authoredTurn = engine::Transform::quatFromEuler({0.0f, 45.0f, 0.0f});
  mark.transform().setPosition(authored);
  mark.transform().setRotation(authoredTurn);

  game::BurnMark::Place(mark, shell);

  if (c.placed) {
    EXPECT_NEAR(glm::distance(mark.transform().position(), shell + glm::vec3(0, c.surfaceAbove, 0)), 0.0f,
                0.01f);
    // Lying on flat ground: its right axis stands along the normal.
    EXPECT_NEAR(glm::distance(mark.transform().right(), glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
  } else {
    EXPECT_EQ(mark.transform().position(), authored);
    // A quaternion and its negative describe the same turn, hence the absolute value.
    EXPECT_NEAR(glm::abs(glm::dot(mark.transform().rotation(), authoredTurn)), 1.0f, 1e-6f);
  }
}

// Heights sit just inside and just outside both ends of the ray, so a shift of either end by a few
// tenths fails a row.
INSTANTIATE_TEST_SUITE_P(Heights, BurnMarkTest,
                         ::testing::Values(RayCase{"JustBelowTheRaysEnd", 1.9f, 0, false},
                                           RayCase{"JustAboveTheRaysEnd", 2.1f, 0, true},
                                           RayCase{"JustBelowTheRaysStart", 9.9f, 0, true},
                                           RayCase{"AboveTheRaysStart", 10.5f, 0, false},
                                           RayCase{"UnderTheShell", -1.0f, 0, false},
                                           RayCase{"OnAnotherLayer", 5.0f, 9, true},
                                           RayCase{"IgnoreRaycastLayer", 5.0f, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BurnMarkSlopeTest, TheMarkTurnsItsRightAxisOntoASlopesNormal) {
  engine::Scene scene;
  scene.begin();
  auto& slope = scene.createObject("Slope");
  // The slope's centre is 5 units above the shell, well inside the ray's span of 2 to 10, so the
  // tilted face is hit.
  slope.transform().setPosition({0.0f, 5.0f, 0.0f});
  slope.transform().setEulerAngles({30.0f, 0.0f, 0.0f});
  slope.addComponent<engine::BoxCollider>().size = {50.0f, 0.2f, 50.0f};
  auto& mark = scene.createObject("Burn");

  game::BurnMark::Place(mark, glm::vec3(0.0f));

  EXPECT_NEAR(glm::distance(mark.transform().right(), slope.transform().up()), 0.0f, 1e-3f);
}

}  // namespace
