/*
 * Checks when the vertical aiming step sets the static flag that allows vertical aiming: after a
 * short delay if the step shows, at once if it is found done, and not at all while the chain waits
 * before it.
 */
#include "game/tutorials/AimingVerticalTutorial.h"

#include <gtest/gtest.h>

#include "TutorialTestSupport.h"
#include "game/flow/GameManager.h"

namespace {

using namespace tutorialtest;

class AimingVerticalTutorialTest : public TutorialChainTest {
 protected:
  // The flag is static and outlives the runtime, so it is reset on both sides of each test;
  // otherwise an unlock would carry over into the next one.
  void SetUp() override {
    TutorialChainTest::SetUp();
    game::GameManager::ResetStatics();
  }
  void TearDown() override {
    game::GameManager::ResetStatics();
    TutorialChainTest::TearDown();
  }
};

TEST_F(AimingVerticalTutorialTest, ShowingUnlocksVerticalAimingAFifthOfASecondLater) {
  Start();
  game::AimingHorisontalTutorial::onTutorialDone.raise();
  ASSERT_EQ(Fingers(), "AimingVertical");
  EXPECT_FALSE(game::GameManager::canAimingVetical);
  // Nine frames reach 0.15 s and six more reach 0.25 s, which brackets the delay of 0.2 s.
  Advance(0.15f);
  EXPECT_FALSE(game::GameManager::canAimingVetical);
  Advance(0.1f);
  EXPECT_TRUE(game::GameManager::canAimingVetical);
}

TEST_F(AimingVerticalTutorialTest, FoundDoneItUnlocksAtOnce) {
  StoreUpTo(AimingVertical, 1);
  Start();
  EXPECT_EQ(Fingers(), "Shoot");
  EXPECT_TRUE(game::GameManager::canAimingVetical);
}

TEST_F(AimingVerticalTutorialTest, EveryKeyAtOneUnlocksOnTheWayThrough) {
  StoreUpTo(CloseUpgrade, 1);
  Start();
  EXPECT_EQ(Fingers(), "");
  EXPECT_TRUE(game::GameManager::canAimingVetical);
}

TEST_F(AimingVerticalTutorialTest, VerticalAimingStaysFrozenUntilTheStepIsReached) {
  Start();
  game::ShootTutorial::onTutorialDone.raise();  // a later step's end reaches nothing before it
  Advance(1.0f);
  EXPECT_FALSE(game::GameManager::canAimingVetical);
}

}  // namespace
