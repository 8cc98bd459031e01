#include "game/units/ProjectObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "support/GameTestSupport.h"

namespace {

class ProjectObjectTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Load("scenes/project.json");
    Advance(0.02f);  // one physics step: the colliders are in the world
  }
};

TEST_F(ProjectObjectTest, StandsTheObjectOnTheGroundBelowUprightOnItsSlope) {
  auto& crate = Get<game::ProjectObject>("Crate");
  crate.Project();  // the awning on the way down is on another layer
  const glm::vec3 normal = glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, 30.0f))) * glm::vec3(0, 1, 0);
  EXPECT_NEAR(glm::dot(crate.transform().up(), normal), 1.0f, 1e-4f);
  const glm::vec3 p = crate.transform().position();
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  // The slope's top face lies 1 / cos 30° above the origin; the crate stands 0.5 above it, along world up.
  EXPECT_NEAR(p.y, 1.0f / std::cos(glm::radians(30.0f)) + 0.5f, 1e-3f);
}

TEST_F(ProjectObjectTest, NothingWithinAHundredUnitsBelowChangesNothing) {
  for (const char* name : {"FarCrate", "HighCrate"}) {
    auto& crate = Get<game::ProjectObject>(name);
    const glm::vec3 at = crate.transform().position();
    const glm::quat turn = crate.transform().rotation();
    crate.Project();
    EXPECT_EQ(crate.transform().position(), at) << name;
    EXPECT_EQ(crate.transform().rotation(), turn) << name;
  }
}

}  // namespace
