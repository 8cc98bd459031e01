/*
 * Checks how app::ShotOutcome turns the colliders an explosion reaches into a forecast: the units
 * destroyed, the enemies and helpers among them, whether a friendly is hit and whether the level
 * is won. The hits are made by hand from scene paths, so no shell flies and no physics query runs.
 * The forecasts are compared with written-out tables and, in the last test, with the deaths the
 * game itself announces. Units damaged before a forecast change it, since it is taken against the
 * current level.
 */
#include "app/ShotOutcome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/units/DamagebleUnit.h"
#include "support/SessionTest.h"

namespace {

class ShotOutcomeTest : public apptest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartFlow();
    // Colliders for the units the fixture gives none, so an explosion can find them.
    for (const char* path : {"Levels/One/Truck", "Levels/One/Squad", "Levels/One/Medic",
                             "Levels/One/DepotEnemyFirst", "Levels/One/DepotMedics", "Levels"})
      scene().find(path)->addComponent<engine::BoxCollider>();
  }

  // The outcome of an explosion that reaches the colliders of these objects, in this order.
  app::ShotOutcome Reaching(const std::vector<std::string>& paths) {
    // The colliders go in the order of the paths, and the expected lists below rely on that order.
    // Each path must name an object in the scene, and it is looked up by the base type Collider,
    // so a fixture's own collider serves as well as a box added in SetUp.
    game::PhysicsHit hit;
    hit.position = {1, 2, 3};
    for (const auto& path : paths)
      hit.collider.emplace_back(scene().find(path)->getComponent<engine::Collider>());
    return app::ShotOutcome::of(hit, *Get<game::LevelManager>("Managers").currentLevel());
  }

  static std::vector<std::string> Names(const std::vector<game::DamagebleUnit*>& units) {
    std::vector<std::string> out;
    for (const auto* u : units) out.push_back(u->gameObject().name());
    return out;
  }
};

TEST_F(ShotOutcomeTest, CountsWhatTheExplosionAndTheHelperChainsWouldDestroy) {
  using Names_ = std::vector<std::string>;
  // The destroyed list holds the reached unit first and then what its chain takes along.
  // DepotEnemyFirst alone gives three names: itself as the one helper, Truck as the one enemy and
  // Medic, which makes the shot friendly. It does not win, because Tank and Squad still stand.
  const struct {
    std::vector<std::string> reached;
    Names_ destroyed;
    int enemies, helpers;
    bool friendly, wins;
  } cases[] = {
      {{}, {}, 0, 0, false, false},
      {{"Levels/One/Tank"}, {"Tank"}, 1, 0, false, false},
      // One unit reached through two of its colliders is damaged once.
      {{"Levels/One/Tank", "Levels/One/Tank"}, {"Tank"}, 1, 0, false, false},
      // A collider that belongs to no unit reaches nothing.
      {{"Levels"}, {}, 0, 0, false, false},
      {{"Levels/One/DepotEnemyFirst"}, {"DepotEnemyFirst", "Truck", "Medic"}, 1, 1, true, false},
      {{"Levels/One/Tank", "Levels/One/Squad", "Levels/One/Truck"},
       {"Tank", "Squad", "Truck"},
       3,
       0,
       false,
       true},
      {{"Levels/One/DepotMedics"}, {"DepotMedics", "Medic", "Nurse"}, 0, 1, true, false},
  };
  for (const auto& c : cases) {
    const app::ShotOutcome o = Reaching(c.reached);
    SCOPED_TRACE(c.reached.empty() ? "nothing" : c.reached.front());
    // A hit means that some collider was reached, not that a unit was: the "Levels" row expects a
    // hit with nothing destroyed.
    EXPECT_EQ(o.hit, !c.reached.empty());
    EXPECT_EQ(Names(o.destroyed), c.destroyed);
    EXPECT_EQ(o.enemies, c.enemies);
    EXPECT_EQ(o.helpers, c.helpers);
    EXPECT_EQ(o.friendly, c.friendly);
    EXPECT_EQ(o.wins, c.wins);
    EXPECT_EQ(o.point, glm::vec3(1, 2, 3));
  }
}

TEST_F(ShotOutcomeTest, ChangesNothingInTheLevel) {
  // This shot would destroy all four units checked below, two of them only through the depot's
  // chain, so a forecast that did real damage would show up here.
  Reaching({"Levels/One/DepotEnemyFirst", "Levels/One/Tank"});
  for (const char* path :
       {"Levels/One/Tank", "Levels/One/Truck", "Levels/One/Medic", "Levels/One/DepotEnemyFirst"})
    EXPECT_TRUE(Get<game::DamagebleUnit>(path).isLive()) << path;
  EXPECT_EQ(State()["mode"], "InGameMode");
}

TEST_F(ShotOutcomeTest, DeadUnitsAreNotCountedAgain) {
  // Two of the level's three enemies die for real, which leaves Truck. Tank is reached again but
  // must stay out of the list.
  Get<game::DamagebleUnit>("Levels/One/Tank").TakeDamage();
  Get<game::DamagebleUnit>("Levels/One/Squad").TakeDamage();
  const app::ShotOutcome o = Reaching({"Levels/One/Tank", "Levels/One/Truck"});
  EXPECT_EQ(Names(o.destroyed), std::vector<std::string>{"Truck"});
  EXPECT_TRUE(o.wins);  // the truck is the last enemy standing
}

TEST_F(ShotOutcomeTest, ThePredictionFollowsTheGamesChainThroughAHelperDestroyedEarlier) {
  // The stored level number has to be set before LoadLevel, which then brings up the units under
  // Levels/Two.
  engine::Prefs::setInt("Level", 2);
  auto& levels = Get<game::LevelManager>("Managers");
  levels.LoadLevel();
  // SetUp gives boxes to objects of level One and to "Levels", so the unit this test aims at needs
  // its own.
  scene().find("Levels/Two/ChainA")->addComponent<engine::BoxCollider>();
  Get<game::DamagebleUnit>("Levels/Two/ChainB").TakeDamage();  // and the bunker with it
  levels.LoadLevel();  // played again: the bunker is back, the helper stays destroyed
  const app::ShotOutcome o = Reaching({"Levels/Two/ChainA"});
  EXPECT_EQ(Names(o.destroyed), (std::vector<std::string>{"ChainA", "Bunker", "Tower"}));
  // What the shell's contact then does.
  std::vector<std::string> died;
  // ChainB is watched too, although it is already dead: a second death of it would appear in the
  // list and break the match. Only ChainA is damaged directly, so the other names come from the
  // game's chain, and their order counts.
  for (const char* path : {"Levels/Two/ChainA", "Levels/Two/ChainB", "Levels/Two/Bunker", "Levels/Two/Tower"})
    Get<game::DamagebleUnit>(path).onDeath.subscribe(
        [&](engine::GameObject& u) { died.push_back(u.name()); });
  Get<game::DamagebleUnit>("Levels/Two/ChainA").TakeDamage();
  EXPECT_EQ(died, Names(o.destroyed));
}

}  // namespace
