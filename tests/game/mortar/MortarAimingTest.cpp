#include "game/mortar/Mortar.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/PrefsKeys.h"
#include "game/mortar/AimingType.h"
#include "game/tutorials/AimingHorisontalTutorial.h"
#include "game/tutorials/AimingVerticalTutorial.h"
#include "support/RangeTestSupport.h"
#include "support/SetField.h"

namespace {

using game::GameManager;
namespace Keys = game::PrefsKeys;

// Elevation of a direction above the horizontal plane, degrees.
float Elevation(const glm::vec3& d) {
  return glm::degrees(std::asin(glm::normalize(d).y));
}
// Heading of a direction about world up, degrees, 0 along +Z and positive towards +X.
float Heading(const glm::vec3& d) {
  return glm::degrees(std::atan2(d.x, d.z));
}

class MortarAimingTest : public rangetest::RangeTest {
 protected:
  void SetUp() override {
    RangeTest::SetUp();
    LoadRange();
    // A heading range that is not symmetric, so the sweep from minHorizontal by twice maxHorizontal shows.
    setField("VorlaithData", upgrade().currentMortarData(), "_minHorizontal", -10.0f);
  }

  // The slider position that points the mortar straight ahead, at the tank.
  static constexpr float kStraight = 100.0f / 6.0f;

  engine::Transform& turn() const { return Place("Mortar/Turn"); }
  engine::Transform& barrel() const { return Place("Mortar/Turn/Barrel"); }
  engine::GameObject& marker() const { return Object("Mortar/TargetMarker"); }
  const engine::Material* markerMaterial() const {
    return marker().getComponent<engine::MeshRenderer>()->material().get();
  }
};

struct SliderCase {
  float h, v;
  float heading;    // of the turning pivot
  float power;      // launch power
  float elevation;  // of the barrel, with vertical aiming allowed
};

class MortarSliderTest : public MortarAimingTest, public ::testing::WithParamInterface<SliderCase> {};

// Level 1 data: heading from -10 sweeping 2 × 30, power 30 down to 10, barrel 70 down to 30 degrees.
TEST_P(MortarSliderTest, SlidersSetHeadingPowerAndTilt) {
  const SliderCase& c = GetParam();
  GameManager::canAimingVetical = true;
  Aim(c.h, c.v);
  EXPECT_NEAR(Heading(turn().forward()), c.heading, 1e-3f);
  EXPECT_NEAR(mortar().GetRotateAngle(game::AimingType::Horizontal), c.heading, 1e-3f);
  EXPECT_NEAR(mortar().GetRotateAngle(game::AimingType::Vertical), c.power, 1e-4f);
  EXPECT_NEAR(Elevation(barrel().forward()), c.elevation, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ends, MortarSliderTest,
                         ::testing::Values(SliderCase{0, 0, -10, 30, 70}, SliderCase{100, 100, 50, 10, 30},
                                           SliderCase{0, 100, -10, 10, 30}, SliderCase{100, 0, 50, 30, 70},
                                           SliderCase{50, 50, 20, 20, 50}));

TEST_F(MortarAimingTest, WithoutVerticalAimingThePowerFollowsTheSliderButTheBarrelStays) {
  ASSERT_FALSE(GameManager::canAimingVetical);
  const glm::quat before = barrel().localRotation();
  Aim(50, 0);
  EXPECT_NEAR(mortar().GetRotateAngle(game::AimingType::Vertical), 30.0f, 1e-4f);
  Aim(50, 100);
  EXPECT_NEAR(mortar().GetRotateAngle(game::AimingType::Vertical), 10.0f, 1e-4f);
  EXPECT_EQ(barrel().localRotation(), before);
  EXPECT_EQ(mortar().GetRotateAngle(static_cast<game::AimingType>(7)), 0.0f);
}

TEST_F(MortarAimingTest, BipodLegPartsFaceEachOther) {
  GameManager::canAimingVetical = true;
  Aim(90, 20);
  for (const auto& [from, to] : {std::pair{"Mortar/RightStand", "Mortar/Turn/RightUp"},
                                 std::pair{"Mortar/Turn/RightUp", "Mortar/RightStand"},
                                 std::pair{"Mortar/LeftStand", "Mortar/Turn/LeftUp"},
                                 std::pair{"Mortar/Turn/LeftUp", "Mortar/LeftStand"}}) {
    const glm::vec3 towards = glm::normalize(Place(to).position() - Place(from).position());
    EXPECT_NEAR(glm::dot(Place(from).forward(), towards), 1.0f, 1e-5f) << from;
  }
}

TEST_F(MortarAimingTest, NothingTurnsBeforeAimingIsAllowed) {
  GameManager::canAiming = false;
  const glm::quat before = turn().localRotation();
  Aim(0, 0);
  EXPECT_EQ(turn().localRotation(), before);
}

TEST_F(MortarAimingTest, AHitTurnsTheMarkerGreenAndMovesItOnlyAcrossTheGround) {
  GameManager::canAimingVetical = true;
  Aim(50, 0);  // far over everything: a miss
  int vertical = 0;
  game::AimingVerticalTutorial::onTutorialDone.subscribe([&] { ++vertical; });
  Advance(kFrame);
  ASSERT_TRUE(marker().activeSelf());
  EXPECT_EQ(markerMaterial(), red.get());
  const glm::vec3 missed = marker().transform().position();
  EXPECT_GT(missed.z, 50.0f);  // beyond the tank, on the ground
  EXPECT_NEAR(missed.y, 0.0f, 1.0f);
  EXPECT_EQ(vertical, 0);

  Aim(kStraight, 50);  // on the tank
  EXPECT_EQ(markerMaterial(), green.get());
  const glm::vec3 hit = marker().transform().position();
  EXPECT_EQ(hit.y, missed.y);  // the height of the last red placement
  EXPECT_NEAR(hit.x, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.z, 40.0f, 1.0f);  // just short of the tank's front
  // The event comes every frame in which the prediction reaches a unit.
  const int seen = vertical;
  EXPECT_GE(seen, 1);
  Advance(3 * kFrame);
  EXPECT_EQ(vertical, seen + 3);

  Aim(50, 0);
  EXPECT_EQ(markerMaterial(), red.get());
  EXPECT_EQ(marker().transform().position(), missed);
}

TEST_F(MortarAimingTest, TheHorizontalAimEventComesWhileThePivotPointsAtAUnit) {
  int horizontal = 0;
  game::AimingHorisontalTutorial::onTutorialDone.subscribe([&] { ++horizontal; });
  Aim(25, 50);  // heading +5 degrees: past the tank's side
  EXPECT_EQ(horizontal, 0);
  Aim(kStraight, 50);
  EXPECT_GE(horizontal, 1);
  const int seen = horizontal;
  Advance(3 * kFrame);
  EXPECT_EQ(horizontal, seen + 3);
}

TEST_F(MortarAimingTest, AfterTheFirstShotEverTheMarkerNeverShowsAgain) {
  Aim(kStraight, 50);
  ASSERT_TRUE(marker().activeSelf());
  mortar().Shoot();
  EXPECT_FALSE(marker().activeSelf());
  EXPECT_EQ(engine::Prefs::getInt(Keys::FirstStartHelper, 0), 1);
  Aim(50, 0);
  EXPECT_FALSE(marker().activeSelf());

  RestartRange();
  Aim(kStraight, 50);
  EXPECT_FALSE(marker().activeSelf());
}

TEST_F(MortarAimingTest, TheUsedShellCountSurvivesARestartAndTheUnusedCountStartsFull) {
  EXPECT_EQ(mortar().unusedBullets(), 3);  // nothing captured yet: the level's whole budget
  mortar().Shoot();
  EXPECT_EQ(engine::Prefs::getInt(Keys::usedBullet, 0), 1);
  RestartRange();
  EXPECT_EQ(mortar().usedBullets(), 1);
}

}  // namespace
