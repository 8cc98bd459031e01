/*
 * Runs the whole tutorial chain from stored keys and checks which step shows, what is stored and
 * how one step hands on to the next. Start() loads the scene and lets the cascade run at once: a
 * step whose key is 1 passes the turn on, and the first other one shows its finger and panel.
 * After that, a step's event or its Done() stores 1, hides its finger and tries the successor.
 * Keys meant to steer the cascade must therefore be written before Start().
 */
#include "game/tutorials/TutorialManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "TutorialTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace {

using namespace tutorialtest;

TEST_F(TutorialChainTest, AFreshStoreShowsTheFirstStepOnly) {
  Start();
  EXPECT_EQ(Fingers(), "AimingHorisontal");
  EXPECT_EQ(Panels(), "AimingHorisontal");
}

TEST_F(TutorialChainTest, EveryKeyAtOneCascadesThroughAllStepsShowingNone) {
  StoreUpTo(CloseUpgrade, 1);
  std::vector<bool> onStart;
  // Subscribed ahead of Start(), because the cascade passes the drag step inside that call.
  game::DragTutorial::onStart.subscribe([&](bool shown) { onStart.push_back(shown); });
  Start();
  EXPECT_EQ(Fingers(), "");
  EXPECT_EQ(Panels(), "");
  EXPECT_EQ(onStart, std::vector<bool>{false});
  for (int s = 0; s < kStepCount; ++s) EXPECT_EQ(Stored(static_cast<Step>(s)), 1) << kStepNames[s];
}

struct FirstOpenCase {
  Step shows;
  int storedThere;  // what the first step not done holds
};

// Each case runs on a fresh store, with one step's key differing from 1.
class FirstNotDoneStep : public TutorialChainTest, public ::testing::WithParamInterface<FirstOpenCase> {};

// Only exactly 1 counts as done: the cascade stops at the first step holding anything else.
TEST_P(FirstNotDoneStep, IsTheOneThatShows) {
  const FirstOpenCase c = GetParam();
  StoreUpTo(CloseUpgrade, 1);
  // Overwrites one key after all were set to 1, so the steps behind it count as done too, yet must
  // not be reached.
  Store(c.shows, c.storedThere);
  Start();
  EXPECT_EQ(Fingers(), kStepNames[c.shows]);
  EXPECT_EQ(Panels(), kStepNames[c.shows]);
  // Showing a step leaves its key alone; only finishing it writes.
  EXPECT_EQ(Stored(c.shows), c.storedThere);
}

// The values lie on both sides of 1 (-1, 0 and 2), at the first step, in the middle and at the
// last, so a test for "not zero" or "at least 1" would fail.
INSTANTIATE_TEST_SUITE_P(Keys, FirstNotDoneStep,
                         ::testing::Values(FirstOpenCase{AimingHorisontal, 0}, FirstOpenCase{Shoot, 2},
                                           FirstOpenCase{Scanning, 0}, FirstOpenCase{Battle, -1},
                                           FirstOpenCase{InnerUpgrade, 2}, FirstOpenCase{CloseUpgrade, 0}));

TEST_F(TutorialChainTest, ALaterStepsEventEndsItAndShowsItsSuccessorWhileTheEarlierStepStays) {
  Start();
  // The event works although this step never showed; the first step is untouched and keeps its
  // finger and panel.
  game::BulletShopTutorial::onTutorialDone.raise();
  EXPECT_EQ(Stored(BulletShop), 1);
  EXPECT_EQ(Fingers(), "AimingHorisontal InnerBulletBuy");
  EXPECT_EQ(Panels(), "AimingHorisontal InnerBulletBuy");
  // -7 is what Stored() returns for a key that was never written: the successor shows but is not
  // done.
  EXPECT_EQ(Stored(InnerBulletBuy), -7);
}

TEST_F(TutorialChainTest, RaisingTheSameEventAgainRepeatsDone) {
  StoreUpTo(Drag, 1);
  Start();
  ASSERT_EQ(Fingers(), "Battle");
  game::BattleTutorial::onTutorialDone.raise();
  EXPECT_EQ(Stored(Battle), 1);
  EXPECT_EQ(Fingers(), "BulletShop");

  // A value other than 1 makes the second write visible, and hiding the panel makes the second try
  // of the successor visible.
  Store(Battle, 5);
  Panel(BulletShop).setActive(false);
  game::BattleTutorial::onTutorialDone.raise();
  EXPECT_EQ(Stored(Battle), 1);
  EXPECT_EQ(Panels(), "BulletShop");  // the successor's TryActive ran again
  EXPECT_EQ(Fingers(), "BulletShop");
}

TEST_F(TutorialChainTest, DoneHidesOnlyTheFingerThePanelsStayAsTheyWere) {
  StoreUpTo(AimingVertical, 1);
  Start();
  ASSERT_EQ(Fingers(), "Shoot");
  game::ShootTutorial::onTutorialDone.raise();
  EXPECT_EQ(Fingers(), "Scanning");
  EXPECT_EQ(Panels(), "Scanning");  // the scanning step hid the shooting panel through its own list
  // Writing keys now moves nothing: they are read when a step is tried, so the scanning finger
  // stays up.
  StoreUpTo(CloseUpgrade, 1);
  game::CloseUpgradeTutorial::onTutorialDone.raise();  // last in the chain: no successor
  EXPECT_EQ(Fingers(), "Scanning");
}

// Pairs a step with what its key holds at the moment it hands on: 1 if already stored, -7 if not
// yet written.
struct StoreOrderCase {
  Step step;
  int storedWhenHandingOn;
};

class StoreOrder : public TutorialChainTest, public ::testing::WithParamInterface<StoreOrderCase> {};

// The shooting step stores before the next step's TryActive runs; the others after the cascade returns.
TEST_P(StoreOrder, OfTheKeyAgainstTheHandOver) {
  const StoreOrderCase c = GetParam();
  Start();
  game::BaseTutorial& step =
      *Object(std::string("Tutorials/") + kStepNames[c.step] + "Tutorial").getComponent<game::BaseTutorial>();
  // Neither 1 nor -7, so a callback that never runs fails the check as well.
  int seen = -99;
  step.onDoneEvent.subscribe([&] { seen = Stored(c.step); });
  // Called directly on the step, whether or not it is the one showing. The callback reads the key
  // in the middle of this call, and the last check reads it afterwards.
  step.Done();
  EXPECT_EQ(seen, c.storedWhenHandingOn);
  EXPECT_EQ(Stored(c.step), 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, StoreOrder,
                         ::testing::Values(StoreOrderCase{Shoot, 1}, StoreOrderCase{Scanning, -7},
                                           StoreOrderCase{Battle, -7}, StoreOrderCase{Upgrade, -7}));

// Nothing in the game raises these two steps' events: the scene binds the upgrade panel's controls to Done.
TEST_F(TutorialChainTest, TheUpgradePanelsControlsEndTheTwoUpgradeSteps) {
  StoreUpTo(InnerBulletBuy, 1);
  Start();
  ASSERT_EQ(Fingers(), "Upgrade");
  // Invokes the scene's click binding itself, which tests the wiring to Done without a pointer or
  // a frame.
  Object("Controls/OpenUpgrade").getComponent<engine::Button>()->clickBinding().invoke();
  EXPECT_EQ(Stored(Upgrade), 1);
  EXPECT_EQ(Fingers(), "InnerUpgrade");
  game::InnerUpgradeTutorial::onTutorialDone.raise();
  ASSERT_EQ(Fingers(), "CloseUpgrade");
  Object("Controls/CloseUpgrade").getComponent<engine::Button>()->clickBinding().invoke();
  EXPECT_EQ(Stored(CloseUpgrade), 1);
  EXPECT_EQ(Fingers(), "");
}

TEST_F(TutorialChainTest, ADestroyedStepBreaksTheChainThereWithoutBeingCalled) {
  Start();
  engine::Scene& scene = Object("Tutorials").scene();
  scene.destroy(Object("Tutorials/ScanningTutorial"));
  // Completes the destruction before the event is raised, so the shooting step finds its successor
  // already gone.
  scene.flushDestroyed();
  game::ShootTutorial::onTutorialDone.raise();
  EXPECT_EQ(Stored(Shoot), 1);
  // Neither the destroyed step nor one behind it shows. The first step was never ended, so its
  // finger is still up.
  EXPECT_EQ(Fingers(), "AimingHorisontal");
}

}  // namespace
