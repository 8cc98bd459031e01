/*
 * Plays the loaded scene through start, win, loss and replay, checking flags, screens, cameras,
 * HUD texts, stored values and level events together. Hits change the mode at once, while the end
 * screens and the saving of progress wait until Advance has moved the clock far enough. Anything
 * that Load reads or raises must be stored or subscribed before it. Recorded level events outlast
 * a Restart, so a test that loops over cases clears them itself.
 */
#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/prefs/Prefs.h"
#include "game/cameras/AimingCamera.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/OnStartGameMode.h"
#include "game/flow/InGameMode.h"
#include "game/flow/LossMode.h"
#include "game/flow/OnAplicationStartMode.h"
#include "game/flow/PrefsKeys.h"
#include "game/flow/TapToPlayMode.h"
#include "game/flow/WinMode.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/NavigationManager.h"
#include "game/ui/LossUI.h"
#include "game/ui/OnGameStartUI.h"
#include "game/ui/PlayModeUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinUI.h"
#include "game/units/DamagebleUnit.h"
#include "support/GameTestSupport.h"

namespace {

using game::GameManager;
namespace Keys = game::PrefsKeys;

class GameManagerTest : public gametest::GameTest {
 protected:
  GameManager& manager() const { return Get<GameManager>("Managers"); }
  game::UIManager& ui() const { return Get<game::UIManager>("Managers"); }
  game::CameraManager& cameras() const { return Get<game::CameraManager>("Managers"); }
  game::NavigationManager& markers() const { return Get<game::NavigationManager>("Markers"); }
  game::DamagebleUnit& Unit(const std::string& name) const {
    return Get<game::DamagebleUnit>("Levels/One/" + name);
  }
  // Damages the units one after another in the given order. A mode change happens inside the
  // TakeDamage call, so tests can check the current mode straight after this returns.
  void Hit(std::initializer_list<const char*> names) const {
    for (const char* name : names) Unit(name).TakeDamage();
  }
  // Reads the screen object's own active flag, which is checked separately from the pointer that
  // UIManager keeps in currentUI.
  bool Shown(const std::string& screen) const { return Object("Screens/" + screen).activeSelf(); }
  std::string CameraState() const { return Get<engine::Animator>("Rig").currentState(); }
  int Stored(const char* key, int fallback) const { return engine::Prefs::getInt(key, fallback); }
  float Money() const { return engine::Prefs::getFloat(Keys::Money, 0.0f); }
  // Counts how often the win and loss screens' events were raised.
  void CountScreenEvents() {
    // Call this again after each Restart. The looping tests expect a count of one in every pass,
    // which holds only if a Restart drops the earlier subscriptions.
    GameManager::onGameWin.subscribe([this] { ++wins; });
    GameManager::onGameLoss.subscribe([this] { ++losses; });
  }

  int wins = 0;
  int losses = 0;
};

TEST_F(GameManagerTest, FreshStoreGoesStraightIntoPlayWithOneStartEventBeforeTheMarkers) {
  // Starts at a count the scene does not have, so the 0 expected below also proves that the
  // callback ran.
  std::size_t markersAtStart = 99;
  game::LevelAnalytics::onLevelEvent.subscribe(
      [&](int, int) { markersAtStart = markers().targets().size(); });
  Load();
  EXPECT_EQ(manager().currentGameMode(), manager().inGameMode());
  EXPECT_EQ(levelEvents, (std::vector<LevelEvent>{{LevelEvents::Start, 1}}));
  // The in-game entry ran nested in the application start, before that mode set up the markers.
  EXPECT_EQ(markersAtStart, 0u);
  EXPECT_EQ(markers().targets().size(), 3u + 2u + 3u);  // enemies, friendly units, helper units
  EXPECT_TRUE(GameManager::gameOn);
  EXPECT_TRUE(GameManager::canAiming);
  EXPECT_FALSE(GameManager::lossGame);
  EXPECT_EQ(ui().currentUI(), ui().playModeUI());
  EXPECT_TRUE(Shown("Play"));
  EXPECT_FALSE(Shown("Start"));
  EXPECT_EQ(cameras().currentCamera(), cameras().aimingCamera());
  EXPECT_EQ(CameraState(), "Aiming");
  EXPECT_EQ(Text("HUD/Level"), "Level 1");
  EXPECT_EQ(Text("HUD/Money"), "0$");
  EXPECT_EQ(Text("HUD/Shells"), "12");
  EXPECT_EQ(Text("HUD/Targets"), "3  TARGETS");
}

TEST_F(GameManagerTest, StoredFirstStartWaitsOnTheStartScreenUntilPlayStarts) {
  // Must be stored before Load, because loading decides between going straight into play and
  // waiting on the start screen.
  engine::Prefs::setInt(Keys::FirstStart, 1);
  // A list rather than a single flag, so the comparison also shows that the event came exactly
  // once.
  std::vector<bool> gameOnAtTutorial;
  game::BattleTutorial::onTutorialDone.subscribe([&] { gameOnAtTutorial.push_back(GameManager::gameOn); });
  Load();
  EXPECT_EQ(manager().currentGameMode(), manager().onAplicationStartMode());
  EXPECT_FALSE(GameManager::gameOn);
  EXPECT_FALSE(GameManager::canAiming);
  EXPECT_EQ(ui().currentUI(), ui().onGameStartUI());
  EXPECT_EQ(cameras().currentCamera(), cameras().onStartGameMode());
  EXPECT_EQ(CameraState(), "OnGameStart");
  EXPECT_TRUE(levelEvents.empty());
  EXPECT_EQ(markers().targets().size(), 8u);
  EXPECT_EQ(Text("HUD/Money"), "0$");

  manager().StartPlay();
  // The tutorial step hears of it before the in-game entry runs.
  EXPECT_EQ(gameOnAtTutorial, std::vector<bool>{false});
  EXPECT_EQ(manager().currentGameMode(), manager().inGameMode());
  EXPECT_EQ(levelEvents, (std::vector<LevelEvent>{{LevelEvents::Start, 1}}));
  EXPECT_TRUE(GameManager::gameOn);
  EXPECT_TRUE(Shown("Play"));
}

TEST_F(GameManagerTest, TheLastEnemyWinsAndTheWinScreenComesFourSecondsLater) {
  Load();
  CountScreenEvents();
  // Two of the three enemies are gone, which must not end the level yet.
  Hit({"Tank", "Squad"});
  EXPECT_EQ(manager().currentGameMode(), manager().inGameMode());
  Hit({"Truck"});
  EXPECT_EQ(manager().currentGameMode(), manager().winMode());
  EXPECT_FALSE(GameManager::gameOn);
  EXPECT_TRUE(GameManager::canAiming);  // nothing takes aiming away again
  EXPECT_EQ(levelEvents.back(), (LevelEvent{LevelEvents::Complete, 1}));

  // 3.9 s and then 0.2 s more put the checks on both sides of the 4 s delay.
  Advance(3.9f);
  EXPECT_TRUE(Shown("Play"));
  EXPECT_EQ(wins, 0);
  // Progress is saved with the win screen, not at the kill, so closing the game in between leaves
  // the old level number stored.
  EXPECT_EQ(Stored(Keys::Level, 1), 1);
  Advance(0.2f);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(ui().currentUI(), ui().winUI());
  EXPECT_TRUE(Shown("Win"));
  EXPECT_FALSE(Shown("Play"));
  EXPECT_EQ(cameras().currentCamera(), cameras().aimingCamera());
  EXPECT_EQ(Stored(Keys::Level, 0), 2);
  EXPECT_EQ(Stored(Keys::LevelForUI, 0), 2);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Stored(Keys::usedBullet, -1), 0);
  // 12 shells left at 100 each give 1200.
  EXPECT_FLOAT_EQ(Money(), 1200.0f);  // no shell fired: all 12 paid
  EXPECT_EQ(Text("HUD/Reward"), "1200 $");
  EXPECT_EQ(Text("HUD/Money"), "1200$");
  EXPECT_TRUE(markers().targets().empty());
  EXPECT_EQ(levelEvents.size(), 2u);

  // Entering this mode loads the level whose number was stored with the win screen, here 2.
  manager().SwitchGameMode(manager().tapToPlayMode());  // the level map hands over
  EXPECT_EQ(Get<game::LevelManager>("Managers").currentLevel()->gameObject().name(), "Two");
  EXPECT_FALSE(Object("Levels/One").activeSelf());
  EXPECT_EQ(Text("HUD/Level"), "Level 2");
  EXPECT_TRUE(Shown("Start"));
  EXPECT_TRUE(GameManager::gameOn);
}

// A phone game stays open for hours: the delay is the same number of frames as in a fresh session.
TEST_F(GameManagerTest, TheWinScreenComesFourSecondsLaterToTheFrameAfterAHundredHours) {
  // At 100 hours the clock reads 360000 s, where neighbouring float values are 1/32 s apart, wider
  // than a 1/60 s frame. A delay measured on such a clock would not come out at the same frame
  // count as in a fresh session.
  for (const double hours : {0.0, 100.0, 1000.0}) {
    SCOPED_TRACE(hours);
    engine::Prefs::reset();
    engine::Time::reset();
    // The clock is set before Restart, so the scene's whole life lies at the late time.
    engine::Time::startAt(hours * 3600.0);
    Restart();
    CountScreenEvents();
    wins = 0;
    Advance(1.0f);  // a second of play, physics steps included
    Hit({"Tank", "Squad", "Truck"});
    // Stops the test here if the win did not register; the frame count below would mean nothing.
    ASSERT_EQ(manager().currentGameMode(), manager().winMode());
    int frames = 0;
    // The limit of 600 frames, 10 s, turns a win screen that never comes into a failure instead of
    // an endless loop.
    while (wins == 0 && frames < 600) {
      Advance(1.0f / 60.0f);
      ++frames;
    }
    // 4 s at 60 frames per second.
    EXPECT_EQ(frames, 240);
    EXPECT_EQ(ui().currentUI(), ui().winUI());
  }
}

TEST_F(GameManagerTest, AFriendlyHitLosesAndTheLossScreenComesTwoSecondsLater) {
  Load();
  CountScreenEvents();
  Hit({"Medic"});
  EXPECT_EQ(manager().currentGameMode(), manager().lossMode());
  EXPECT_TRUE(GameManager::lossGame);
  EXPECT_FALSE(GameManager::gameOn);
  EXPECT_EQ(levelEvents.back(), (LevelEvent{LevelEvents::Fail, 1}));
  Advance(1.9f);
  EXPECT_EQ(losses, 0);
  EXPECT_TRUE(Shown("Play"));
  Advance(0.2f);
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(ui().currentUI(), ui().lossUI());
  EXPECT_TRUE(Shown("Loss"));
  EXPECT_EQ(cameras().currentCamera(), cameras().aimingCamera());
  EXPECT_TRUE(markers().targets().empty());
  // The fallback of 0 comes back because no level number was written.
  EXPECT_EQ(Stored(Keys::Level, 0), 0);  // nothing of the level's progress is written
  EXPECT_FLOAT_EQ(Money(), 0.0f);
}

TEST_F(GameManagerTest, WinAndLossInOneShot) {
  struct Case {
    const char* depot;  // destroys the last enemy and a friendly unit, in its list order
    std::vector<LevelEvent> events;
  };
  // When the enemy dies first, the win is entered and reported, then the friendly death replaces
  // it with the loss. When the friendly unit dies first, the game is already off as the enemy
  // dies, so no Complete event follows.
  const Case cases[] = {
      {"DepotEnemyFirst", {{LevelEvents::Start, 1}, {LevelEvents::Complete, 1}, {LevelEvents::Fail, 1}}},
      {"DepotFriendlyFirst", {{LevelEvents::Start, 1}, {LevelEvents::Fail, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depot);
    engine::Prefs::reset();
    // Cleared before Restart, since Restart raises the Start event that each case expects first.
    levelEvents.clear();
    Restart();
    wins = losses = 0;
    CountScreenEvents();
    // Leaves the truck as the last live enemy for the depot to destroy.
    Hit({"Tank", "Squad"});
    Unit(c.depot).TakeDamage();
    EXPECT_EQ(levelEvents, c.events);
    EXPECT_EQ(manager().currentGameMode(), manager().lossMode());
    EXPECT_EQ(Text("HUD/Targets"), "0  TARGETS");
    Advance(2.1f);
    EXPECT_TRUE(Shown("Loss"));
    // Now 4.2 s after the hit, past the moment when the pending win screen would have come.
    Advance(2.1f);
    // The win screen never shows, the level does not advance and no reward is paid.
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(losses, 1);
    EXPECT_TRUE(Shown("Loss"));
    EXPECT_FALSE(Shown("Win"));
    EXPECT_EQ(Stored(Keys::Level, 0), 0);
    EXPECT_EQ(Stored(Keys::LevelForUI, 0), 0);
    EXPECT_FLOAT_EQ(Money(), 0.0f);
  }
}

TEST_F(GameManagerTest, TwoFriendlyUnitsInOneShotEnterTheLossModeTwice) {
  Load();
  CountScreenEvents();
  // Each friendly death enters the loss mode by itself, so there are two Fail events and, 2 s
  // later, two loss screens.
  Unit("DepotMedics").TakeDamage();
  EXPECT_EQ(levelEvents, (std::vector<LevelEvent>{
                             {LevelEvents::Start, 1}, {LevelEvents::Fail, 1}, {LevelEvents::Fail, 1}}));
  Advance(2.1f);
  EXPECT_EQ(losses, 2);
  EXPECT_TRUE(Shown("Loss"));
  EXPECT_TRUE(markers().targets().empty());
}

TEST_F(GameManagerTest, PlayAgainLoadsTheSameLevelAndWaitsOnTheStartScreenWithTheGameOn) {
  Load();
  // A loss with one enemy dead and two alive, so the replay has to handle both kinds.
  Hit({"Tank", "Medic"});
  Advance(2.1f);
  manager().SwitchGameMode(manager().tapToPlayMode());
  EXPECT_TRUE(GameManager::gameOn);  // already, while the start screen is up
  // The loss flag outlives the level reload and is cleared only once play starts.
  EXPECT_TRUE(GameManager::lossGame);
  EXPECT_TRUE(Shown("Start"));
  EXPECT_FALSE(Shown("Loss"));
  EXPECT_EQ(cameras().currentCamera(), cameras().aimingCamera());
  // Enemies and friendly units are back for the new attempt, with their markers.
  EXPECT_TRUE(Unit("Tank").isLive());
  EXPECT_TRUE(Unit("Medic").isLive());
  EXPECT_EQ(Text("HUD/Targets"), "3  TARGETS");
  EXPECT_EQ(markers().targets().size(), 8u);

  manager().StartPlay();
  EXPECT_FALSE(GameManager::lossGame);
  EXPECT_EQ(levelEvents.back(), (LevelEvent{LevelEvents::Start, 1}));
  // The enemy that survived the first attempt is subscribed twice now; its death still counts once.
  Hit({"Truck"});
  EXPECT_EQ(Text("HUD/Targets"), "2  TARGETS");
}

}  // namespace
