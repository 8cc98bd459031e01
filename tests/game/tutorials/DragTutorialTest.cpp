/*
 * Follows the event the drag step raises when its turn comes: true if it shows, false if it is
 * found done. The fixture logs each value, and the tests reach the step through stored keys, the
 * scanning step's end or the mortar's first miss. The last test checks the markers' name labels,
 * which listen to the same event.
 */
#include "game/tutorials/DragTutorial.h"

#include <gtest/gtest.h>

#include <vector>

#include "TutorialTestSupport.h"
#include "game/levels/Target.h"

namespace {

using namespace tutorialtest;

class DragTutorialTest : public TutorialChainTest {
 protected:
  // Subscribing must come after the base set-up, which clears all game events and would drop this
  // listener.
  void SetUp() override {
    TutorialChainTest::SetUp();
    game::DragTutorial::onStart.subscribe([this](bool shown) { onStart.push_back(shown); });
  }
  std::vector<bool> onStart;
};

TEST_F(DragTutorialTest, OnStartSaysTrueWhenTheStepShows) {
  StoreUpTo(Shoot, 1);
  Start();
  // The cascade stopped at the scanning step, so the drag step has not been tried yet.
  EXPECT_TRUE(onStart.empty());
  game::ScanningTutorial::onTutorialDone.raise();
  EXPECT_EQ(Fingers(), "Drag");
  EXPECT_EQ(onStart, std::vector<bool>{true});
}

TEST_F(DragTutorialTest, OnStartSaysFalseWhenTheStepIsFoundDone) {
  StoreUpTo(Drag, 1);
  Start();
  EXPECT_EQ(Fingers(), "Battle");
  EXPECT_EQ(onStart, std::vector<bool>{false});
}

TEST_F(DragTutorialTest, EndingTheStepRaisesNoOnStart) {
  StoreUpTo(Scanning, 1);
  Start();
  ASSERT_EQ(onStart, std::vector<bool>{true});
  game::DragTutorial::onTutorialDone.raise();
  EXPECT_EQ(Stored(Drag), 1);
  EXPECT_EQ(Fingers(), "Battle");
  EXPECT_EQ(onStart, std::vector<bool>{true});
}

TEST_F(DragTutorialTest, TheFirstMissShowsScanningAtOnceAndMakesTheDragStepShowAfterIt) {
  // Every step is done, so the cascade runs through and logs one false for the drag step before
  // the miss.
  StoreUpTo(CloseUpgrade, 1);
  Start();
  ASSERT_EQ(Fingers(), "");
  game::Mortar::onFirstMiss.raise();
  EXPECT_EQ(Stored(Scanning), 0);
  EXPECT_EQ(Stored(Drag), 0);
  EXPECT_EQ(Fingers(), "Scanning");
  EXPECT_EQ(onStart, std::vector<bool>{false});  // forgetting does not show the drag step yet

  game::ScanningTutorial::onTutorialDone.raise();
  EXPECT_EQ(Fingers(), "Drag");
  EXPECT_EQ(onStart, (std::vector<bool>{false, true}));
  game::DragTutorial::onTutorialDone.raise();
  EXPECT_EQ(Stored(Drag), 1);
  // The steps after it still hold 1, so the chain runs through them to its end without showing a
  // finger.
  EXPECT_EQ(Fingers(), "");
}

// The markers show their name labels while the drag step shows; a marker that follows nothing keeps its
// label.
TEST_F(DragTutorialTest, MarkersNameLabelsFollowOnStart) {
  StoreUpTo(Shoot, 1);
  Start();
  game::Target& tank = *Object("Markers/Tank").getComponent<game::Target>();
  // Only this marker is given something to follow; the idle one is the control.
  tank.SetFollowObject(&Object("Tank").transform());
  engine::GameObject& tankName = Object("Markers/Tank/Name");
  engine::GameObject& idleName = Object("Markers/Idle/Name");
  // Both labels start hidden, so only a label that the event switches on can be seen to change.
  tankName.setActive(false);
  idleName.setActive(false);

  game::ScanningTutorial::onTutorialDone.raise();
  ASSERT_EQ(onStart, std::vector<bool>{true});
  EXPECT_TRUE(tankName.activeSelf());
  EXPECT_FALSE(idleName.activeSelf());

  game::DragTutorial::onTutorialDone.raise();  // no onStart: the labels stay
  EXPECT_TRUE(tankName.activeSelf());

  // Shown by hand so that a false reaching the idle marker would be visible as a hidden label.
  idleName.setActive(true);
  game::ScanningTutorial::onTutorialDone.raise();  // the drag step is done now: found done, it says false
  ASSERT_EQ(onStart, (std::vector<bool>{true, false}));
  EXPECT_FALSE(tankName.activeSelf());
  EXPECT_TRUE(idleName.activeSelf());
}

}  // namespace
