#include "game/tutorials/ScanningTutorial.h"

#include <gtest/gtest.h>

#include "TutorialTestSupport.h"

namespace {

using namespace tutorialtest;

TEST_F(TutorialChainTest, UseAgainForgetsTheScanningStepAndShowsItAtOnce) {
  StoreUpTo(CloseUpgrade, 1);
  Start();
  ASSERT_EQ(Fingers(), "");
  Object("Tutorials/ScanningTutorial").getComponent<game::ScanningTutorial>()->UseAgain();
  EXPECT_EQ(Stored(Scanning), 0);
  EXPECT_EQ(Fingers(), "Scanning");
  EXPECT_EQ(Panels(), "Scanning");
  game::ScanningTutorial::onTutorialDone.raise();
  EXPECT_EQ(Stored(Scanning), 1);
  EXPECT_EQ(Fingers(), "");  // the drag step is still done: it hands on without showing
}

}  // namespace
