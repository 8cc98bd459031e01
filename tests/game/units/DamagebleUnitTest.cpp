/*
 * Checks how units take damage, die, remember it and pass it on. A death is written to the
 * preferences under the unit's own key, and bringing a unit up reads that record to choose between
 * its intact and its destroyed look. The tests load real levels, hit units directly and watch the
 * order of death reports, level events and visible changes. Friendly units and helper units differ
 * from plain enemies: a hit on them has effects even when they are already dead.
 */
#include "game/units/DamagebleUnit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/LossMode.h"
#include "game/flow/TapToPlayMode.h"
#include "game/levels/NavigationManager.h"
#include "game/levels/Target.h"
#include "game/mortar/PlayerJoystick.h"
#include "game/units/FriendlyUnit.h"
#include "support/GameTestSupport.h"
#include "support/SetField.h"

namespace {

class DamagebleUnitTest : public gametest::GameTest {
 protected:
  game::DamagebleUnit& Unit(const std::string& path) const {
    return Get<game::DamagebleUnit>("Levels/" + path);
  }
  // Records every death in the order the units report it.
  void RecordDeaths(std::initializer_list<const char*> paths) {
    for (const char* path : paths)
      Unit(path).onDeath.subscribe([this](engine::GameObject& o) { deaths.push_back(o.name()); });
  }

  std::vector<std::string> deaths;
};

TEST_F(DamagebleUnitTest, DyingShowsTheWreckRecordsTheDeathAndRemovesTheMarker) {
  Load();
  game::DamagebleUnit& tank = Unit("One/Tank");
  EXPECT_EQ(tank.saveKey(), "Death" + std::to_string(Object("Levels/One/Tank").instanceId()) + "Tank1");
  EXPECT_TRUE(tank.isActive());  // never written
  // Kept as a reference that turns false once the marker is destroyed, so it can still be tested
  // at the end.
  engine::Ref<game::Target> marker;
  for (const auto& target : Get<game::NavigationManager>("Markers").targets())
    if (target->followTransform() == &tank.transform()) marker = target;
  ASSERT_TRUE(marker);

  engine::BoxCollider& body = Get<engine::BoxCollider>("Levels/One/Tank");
  EXPECT_TRUE(body.enabled());
  bool liveWhenReported = false;
  // The handler samples the state during the report: listeners still see a live unit, and the flag
  // drops afterwards.
  tank.onDeath.subscribe([&](engine::GameObject&) { liveWhenReported = tank.isLive(); });
  tank.TakeDamage();
  EXPECT_FALSE(body.enabled());  // later explosions no longer find it
  EXPECT_TRUE(liveWhenReported);
  EXPECT_FALSE(tank.isLive());
  EXPECT_FALSE(tank.isActive());
  EXPECT_FALSE(Object("Levels/One/Tank/Alive").activeSelf());
  EXPECT_TRUE(Object("Levels/One/Tank/Dead").activeSelf());
  EXPECT_EQ(engine::Prefs::getInt(tank.saveKey(), 0), 1);
  EXPECT_TRUE(Get<engine::ParticleSystem>("Levels/One/Tank/Blast").isPlaying());
  // The marker's removal is checked after a short step of time, not straight after the hit.
  Advance(0.02f);
  EXPECT_FALSE(marker);
}

TEST_F(DamagebleUnitTest, ASecondHitOnADeadEnemyChangesNothing) {
  Load();
  game::DamagebleUnit& tank = Unit("One/Tank");
  tank.TakeDamage();
  int reports = 0;
  // Subscribed after the first hit, so it counts only what the second one reports.
  tank.onDeath.subscribe([&](engine::GameObject&) { ++reports; });
  engine::Prefs::setInt(tank.saveKey(), 7);  // a write would show
  // Comparing the whole store also catches a write under some other key.
  const auto before = engine::Prefs::store().entries();
  tank.TakeDamage();
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(engine::Prefs::store().entries(), before);
}

TEST_F(DamagebleUnitTest, UnitsComeUpFromTheirDeathRecord) {
  Load();
  game::DamagebleUnit& tank = Unit("One/Tank");
  engine::BoxCollider& body = Get<engine::BoxCollider>("Levels/One/Tank");
  int reports = 0;
  tank.onDeath.subscribe([&](engine::GameObject&) { ++reports; });
  // Sets the record by hand, as a death in an earlier session would leave it, so the unit comes up
  // dead without having been hit in this test.
  engine::Prefs::setInt(tank.saveKey(), 1);
  tank.TryActive();
  EXPECT_FALSE(tank.isLive());
  EXPECT_FALSE(Object("Levels/One/Tank/Alive").activeSelf());
  EXPECT_TRUE(Object("Levels/One/Tank/Dead").activeSelf());
  EXPECT_FALSE(body.enabled());
  EXPECT_EQ(reports, 0);  // no report, no effect
  EXPECT_FALSE(Get<engine::ParticleSystem>("Levels/One/Tank/Blast").isPlaying());

  // Resetting changes the record alone. The objects, the collider and the live flag follow at the
  // next TryActive.
  tank.ResetData();
  EXPECT_EQ(engine::Prefs::getInt(tank.saveKey(), -1), 0);
  EXPECT_TRUE(Object("Levels/One/Tank/Dead").activeSelf());  // still looks destroyed until brought up
  tank.TryActive();
  EXPECT_TRUE(tank.isLive());
  EXPECT_TRUE(body.enabled());
  EXPECT_TRUE(Object("Levels/One/Tank/Alive").activeSelf());
  EXPECT_FALSE(Object("Levels/One/Tank/Dead").activeSelf());
}

TEST_F(DamagebleUnitTest, ASquadReportsItsDeathBeforeItsFiguresFall) {
  Load();
  engine::Animator& figure = Get<engine::Animator>("Levels/One/Squad/Alive/Rifleman");
  engine::Rigidbody& chest = Get<engine::Rigidbody>("Levels/One/Squad/Alive/Rifleman/Chest");
  // The pose may be either of two, so the test accepts both instead of fixing one.
  const int pose = figure.integer("AnimationIndex");
  EXPECT_TRUE(pose == 1 || pose == 2) << pose;
  EXPECT_TRUE(chest.isKinematic);
  bool standingWhenReported = false;
  // Listeners must find the squad still standing, so the handler looks at the animator and the
  // ragdoll body before the figures are released.
  Unit("One/Squad").onDeath.subscribe([&](engine::GameObject&) {
    standingWhenReported = figure.enabled() && chest.isKinematic;
  });
  Unit("One/Squad").TakeDamage();
  EXPECT_TRUE(standingWhenReported);
  EXPECT_FALSE(figure.enabled());
  EXPECT_FALSE(chest.isKinematic);  // a ragdoll now
  EXPECT_FALSE(Get<engine::Outline>("Levels/One/Squad/Alive/Rifleman").enabled());
}

TEST_F(DamagebleUnitTest, AFriendlyUnitHitAgainStillLosesTheLevel) {
  Load();
  Unit("One/Medic").TakeDamage();
  // The medic is dead by now. Unlike a plain enemy it still raises the failure, which gives the
  // second Fail event.
  Unit("One/Medic").TakeDamage();
  EXPECT_EQ(levelEvents, (std::vector<LevelEvent>{
                             {LevelEvents::Start, 1}, {LevelEvents::Fail, 1}, {LevelEvents::Fail, 1}}));
  auto& manager = Get<game::GameManager>("Managers");
  EXPECT_EQ(manager.currentGameMode(), manager.lossMode());
}

TEST_F(DamagebleUnitTest, HelperUnitsPassTheDamageOnDepthFirst) {
  // Chooses the level and must be stored before Load; the units named below belong to that level.
  engine::Prefs::setInt("Level", 2);
  Load();
  RecordDeaths({"Two/ChainA", "Two/ChainB", "Two/Bunker", "Two/Tower"});
  Unit("Two/ChainA").TakeDamage();
  // The bunker, which ChainB passes the damage to, falls before the tower: a branch is followed to
  // its end first.
  EXPECT_EQ(deaths, (std::vector<std::string>{"ChainA", "ChainB", "Bunker", "Tower"}));
}

TEST_F(DamagebleUnitTest, HelperUnitsThatReachEachOtherStop) {
  engine::Prefs::setInt("Level", 2);
  Load();
  RecordDeaths({"Two/LoopA", "Two/LoopB", "Two/Jeep"});
  Unit("Two/LoopA").TakeDamage();  // LoopB lists LoopA again, then the jeep
  // A dead unit does not report twice, so the list alone would not reveal a repeated visit. That
  // the call returns at all shows the cycle is broken.
  EXPECT_EQ(deaths, (std::vector<std::string>{"LoopA", "LoopB", "Jeep"}));
  EXPECT_FALSE(Unit("Two/Jeep").isLive());
}

TEST_F(DamagebleUnitTest, AHelperDestroyedOnAnEarlierAttemptStillPassesTheDamageOn) {
  engine::Prefs::setInt("Level", 2);
  Load();
  Unit("Two/ChainB").TakeDamage();  // and the bunker with it
  // Played again: the bunker is back, the helper stays destroyed.
  auto& manager = Get<game::GameManager>("Managers");
  // Going back to this mode brings the level up again, and the two assertions below make sure the
  // intended mix of dead and live units is really there.
  manager.SwitchGameMode(manager.tapToPlayMode());
  ASSERT_FALSE(Unit("Two/ChainB").isLive());
  ASSERT_TRUE(Unit("Two/Bunker").isLive());
  RecordDeaths({"Two/ChainA", "Two/ChainB", "Two/Bunker", "Two/Tower"});
  Unit("Two/ChainA").TakeDamage();
  // ChainB is absent because it was dead beforehand, yet the bunker behind it falls, so the damage
  // went through it.
  EXPECT_EQ(deaths, (std::vector<std::string>{"ChainA", "Bunker", "Tower"}));
}

TEST_F(DamagebleUnitTest, AUnitReachedTwiceWithoutACycleTakesTheDamageTwice) {
  // A diamond: ChainA lists LoopA and LoopB, which both list ChainB; ChainB lists a friendly unit and the
  // bunker. ChainB is hit a second time, dead, and passes it on again: the friendly unit loses twice.
  engine::Prefs::setInt("Level", 2);
  Load();
  using List = std::vector<engine::Ref<game::DamagebleUnit>>;
  auto& friendly = Get<game::FriendlyUnit>("Levels/Two/Pair");
  // Replaces the neighbours of a unit. The field belongs to HelperDamagebleUnit, so this suits
  // helper units and not plain ones.
  const auto wire = [&](const char* helper, const List& list) {
    setField(Unit(helper), "HelperDamagebleUnit", "_nearbyObjects", list);
  };
  wire("Two/ChainA", {Unit("Two/LoopA"), Unit("Two/LoopB")});
  wire("Two/LoopA", {Unit("Two/ChainB")});
  wire("Two/LoopB", {Unit("Two/ChainB")});
  wire("Two/ChainB", {friendly, Unit("Two/Bunker")});
  RecordDeaths({"Two/ChainA", "Two/LoopA", "Two/LoopB", "Two/ChainB", "Two/Bunker"});
  friendly.onDeath.subscribe([this](engine::GameObject&) { deaths.push_back("friendly"); });
  // The first branch runs ChainA, LoopA, ChainB, then the friendly unit and the bunker. LoopB then
  // hits ChainB again, which is silent but passes the damage on: the friendly unit raises a second
  // Fail, and the dead bunker adds nothing.
  Unit("Two/ChainA").TakeDamage();
  EXPECT_EQ(deaths, (std::vector<std::string>{"ChainA", "LoopA", "ChainB", "friendly", "Bunker", "LoopB"}));
  EXPECT_EQ(levelEvents, (std::vector<LevelEvent>{
                             {LevelEvents::Start, 1}, {LevelEvents::Fail, 1}, {LevelEvents::Fail, 1}}));
}

TEST_F(DamagebleUnitTest, TheScanningViewMakesUnitsGlowAndRecolourTheirOutline) {
  Load();
  engine::Outline& tank = Get<engine::Outline>("Levels/One/Tank");
  engine::Outline& truck = Get<engine::Outline>("Levels/One/Truck");
  EXPECT_FALSE(paint->isKeywordEnabled("_EMISSION"));
  // Raised by hand in place of the joystick: true enters the scanning view and false leaves it.
  game::PlayerJoystick::onScanModeEnter.raise(true);
  EXPECT_TRUE(paint->isKeywordEnabled("_EMISSION"));
  EXPECT_EQ(tank.color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(truck.color, engine::Color(0, 0, 1, 1));  // no materials, so its outline keeps its colour
  Unit("One/Tank").TakeDamage();                      // dead units follow the view too
  game::PlayerJoystick::onScanModeEnter.raise(false);
  EXPECT_FALSE(paint->isKeywordEnabled("_EMISSION"));
  // White again once the view is left, although the tank was destroyed in between.
  EXPECT_EQ(tank.color, engine::Color(1, 1, 1, 1));
}

}  // namespace
