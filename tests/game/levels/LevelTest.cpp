/*
 * Checks what a level makes of its units: the shell budget, the win condition, which deaths last
 * and which unit is found for a scene object. Deaths are kept in the store under each unit's key,
 * so a closed and reopened game is played by writing records and calling Restart. Enemies,
 * friendly units and helpers follow different rules when a level is entered again, and the tests
 * set them side by side.
 */
#include "game/levels/Level.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameMode.h"
#include "game/flow/LossMode.h"
#include "game/flow/TapToPlayMode.h"
#include "game/flow/WinMode.h"
#include "game/levels/LevelManager.h"
#include "game/levels/NavigationManager.h"
#include "game/units/DamagebleUnit.h"
#include "game/units/FriendlyUnit.h"
#include "game/units/HelperDamagebleUnit.h"
#include "support/GameTestSupport.h"

namespace {

using game::GameManager;

class LevelTest : public gametest::GameTest {
 protected:
  game::Level& level() const { return *Get<game::LevelManager>("Managers").currentLevel(); }
  game::DamagebleUnit& Unit(const std::string& name) const {
    return Get<game::DamagebleUnit>("Levels/One/" + name);
  }
  // Needs a loaded scene, since the key comes from the unit itself. Hence the order Load,
  // RecordDead, Restart.
  void RecordDead(const std::string& name) const { engine::Prefs::setInt(Unit(name).saveKey(), 1); }
  game::IDamageble* Lookup(const std::string& path) const {
    return level().GetEnemyBySceneObject(Object(path));
  }
};

TEST_F(LevelTest, ShellBudgetIsFourPerListedEnemyDeadOrAlive) {
  Load();
  RecordDead("Tank");
  Restart();  // the game was quit with the tank destroyed
  EXPECT_FALSE(Unit("Tank").isLive());
  // The dead tank still counts towards the budget, 4 * 3 = 12, but not towards the targets shown,
  // 3 - 1 = 2.
  EXPECT_EQ(level().countOfBullets(), 4 * 3);  // the scene's 99 is overwritten
  EXPECT_EQ(Text("HUD/Shells"), "12");
  EXPECT_EQ(Text("HUD/Targets"), "2  TARGETS");
}

TEST_F(LevelTest, ALevelEnteredWithEveryEnemyRecordedDeadIsWonAsItsLastKillWouldHaveWonIt) {
  Load();
  for (const char* name : {"Tank", "Squad", "Truck"}) RecordDead(name);
  Restart();  // the game was closed between the last kill and the win screen
  EXPECT_EQ(Text("HUD/Targets"), "0  TARGETS");
  auto& manager = Get<GameManager>("Managers");
  // The win is entered while the level starts, without any hit in this run.
  EXPECT_EQ(manager.currentGameMode(), manager.winMode());
  // Dead units get no marker: two friendly units and three helpers.
  EXPECT_EQ(Get<game::NavigationManager>("Markers").targets().size(), 5u);
  // Goes past the 4 s win delay, after which the level number moves from 1 to 2.
  Advance(4.1f);
  EXPECT_EQ(engine::Prefs::getInt("Level", 0), 2);
  EXPECT_EQ(engine::Prefs::getInt("LevelForUI", 0), 2);
  EXPECT_TRUE(Get<game::NavigationManager>("Markers").targets().empty());
  // The first run's start, then this one's start and its completion, once.
  EXPECT_EQ(levelEvents, (std::vector<LevelEvent>{
                             {LevelEvents::Start, 1}, {LevelEvents::Start, 1}, {LevelEvents::Complete, 1}}));
}

TEST_F(LevelTest, AFriendlyUnitRecordedDeadIsBackAtTheLevelsSwitchOn) {
  Load();
  Unit("Medic").TakeDamage();
  const std::string key = Unit("Medic").saveKey();
  EXPECT_EQ(engine::Prefs::getInt(key, 0), 1);
  Restart();  // no switch-off happened in between
  EXPECT_TRUE(Unit("Medic").isLive());
  // The fallback of -1 proves that the record was set back to 0 and not merely removed.
  EXPECT_EQ(engine::Prefs::getInt(key, -1), 0);
  EXPECT_TRUE(Object("Levels/One/Medic/Alive").activeSelf());
  EXPECT_FALSE(Object("Levels/One/Medic/Dead").activeSelf());
  EXPECT_NE(Lookup("Levels/One/Medic"), nullptr);  // registered
}

TEST_F(LevelTest, HelperUnitsStayDestroyedWhenTheLevelIsPlayedAgain) {
  Load();
  Unit("DepotEnemyFirst").TakeDamage();  // takes the truck and the medic with it: a loss
  auto& manager = Get<GameManager>("Managers");
  EXPECT_EQ(manager.currentGameMode(), manager.lossMode());
  Advance(2.1f);
  manager.SwitchGameMode(manager.tapToPlayMode());
  // Only the helper stays dead; the truck and the medic that it took along are live again in the
  // new attempt.
  EXPECT_FALSE(Unit("DepotEnemyFirst").isLive());
  EXPECT_TRUE(Object("Levels/One/DepotEnemyFirst/Dead").activeSelf());
  EXPECT_EQ(Lookup("Levels/One/DepotEnemyFirst"), nullptr);
  EXPECT_TRUE(Unit("Truck").isLive());
  EXPECT_TRUE(Unit("Medic").isLive());
  // Three enemies, two friendly units and the two helpers still standing.
  EXPECT_EQ(Get<game::NavigationManager>("Markers").targets().size(), 3u + 2u + 2u);
}

TEST_F(LevelTest, KillingTheLastEnemyAfterTheGameWentOffDoesNotWin) {
  Load();
  // The friendly death comes first and turns the game off. The enemies can still be destroyed and
  // counted down to 0, but the mode stays at loss.
  Unit("Medic").TakeDamage();
  for (const char* name : {"Tank", "Squad", "Truck"}) Unit(name).TakeDamage();
  auto& manager = Get<GameManager>("Managers");
  EXPECT_EQ(manager.currentGameMode(), manager.lossMode());
  EXPECT_EQ(Text("HUD/Targets"), "0  TARGETS");
}

TEST_F(LevelTest, GetEnemyBySceneObjectPrefersHelperOverFriendlyOverEnemy) {
  // Stored before Load so that level Two, which holds the objects looked up here, is the current
  // one.
  engine::Prefs::setInt("Level", 2);
  Load();
  const std::string two = "Levels/Two/";
  // The expected pointer is cast to the interface type because the lookup returns that type; the
  // check is then on the very component found, not just on its object.
  EXPECT_EQ(Lookup(two + "Twin"),
            static_cast<game::IDamageble*>(&Get<game::HelperDamagebleUnit>(two + "Twin")));
  EXPECT_EQ(Lookup(two + "Pair"), static_cast<game::IDamageble*>(&Get<game::FriendlyUnit>(two + "Pair")));
  EXPECT_EQ(Lookup(two + "Bunker"),
            static_cast<game::IDamageble*>(&Get<game::DamagebleUnit>(two + "Bunker")));
  EXPECT_EQ(Lookup(two + "FiringPoint"), nullptr);  // no unit there
  Get<game::DamagebleUnit>(two + "Bunker").TakeDamage();
  EXPECT_EQ(Lookup(two + "Bunker"), nullptr);  // dead units are no longer found, so shells pass them by
}

}  // namespace
