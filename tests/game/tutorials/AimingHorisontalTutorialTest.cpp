#include "game/tutorials/AimingHorisontalTutorial.h"

#include <gtest/gtest.h>

#include "TutorialTestSupport.h"

namespace {

using namespace tutorialtest;

// The aiming events come every frame while the aim holds: each aiming step shows once per run, and the
// successor's TryActive runs on every such frame.
TEST_F(TutorialChainTest, AimingStepsShowOncePerRunWhileTheirSuccessorsTryEveryFrame) {
  Start();
  game::AimingHorisontalTutorial::onTutorialDone.raise();
  EXPECT_EQ(Fingers(), "AimingVertical");
  EXPECT_EQ(Panels(), "AimingVertical");

  Panel(AimingVertical).setActive(false);
  game::AimingHorisontalTutorial::onTutorialDone.raise();
  EXPECT_EQ(Panels(), "");  // already used in this run

  game::AimingVerticalTutorial::onTutorialDone.raise();
  EXPECT_EQ(Fingers(), "Shoot");
  Panel(Shoot).setActive(false);
  game::AimingVerticalTutorial::onTutorialDone.raise();
  EXPECT_EQ(Panels(), "Shoot");
  EXPECT_EQ(Stored(AimingHorisontal), -7);
  EXPECT_EQ(Stored(AimingVertical), -7);
}

TEST_F(TutorialChainTest, AnAimingStepTriedAgainInTheSameRunStaysHidden) {
  Start();
  game::AimingHorisontalTutorial::onTutorialDone.raise();
  for (Step step : {AimingHorisontal, AimingVertical}) {
    Panel(step).setActive(false);
    Object(std::string("Tutorials/") + kStepNames[step] + "Tutorial")
        .getComponent<game::BaseTutorial>()
        ->TryActive();
    EXPECT_FALSE(PanelShown(step)) << kStepNames[step];
  }
}

TEST_F(TutorialChainTest, AimingStepsNeverStoreAndShowAgainInTheNextRun) {
  Start();
  game::AimingHorisontalTutorial::onTutorialDone.raise();
  game::AimingVerticalTutorial::onTutorialDone.raise();
  ASSERT_EQ(Fingers(), "Shoot");
  Restart();
  EXPECT_EQ(Fingers(), "AimingHorisontal");
  EXPECT_EQ(Stored(AimingHorisontal), -7);
}

}  // namespace
