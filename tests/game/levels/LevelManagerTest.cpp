/*
 * Checks how the stored level number picks a level, and what loading and completing one change in
 * the store and the scene. Two numbers are kept: one selects the level record, the other is only
 * shown to the player, and they drift apart once the list starts over. Loading reads the store
 * afresh, so tests write it first and then call Restart or LoadLevel.
 */
#include "game/levels/LevelManager.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/levels/Level.h"
#include "support/GameTestSupport.h"

namespace {

namespace Keys = game::PrefsKeys;

class LevelManagerTest : public gametest::GameTest {
 protected:
  game::LevelManager& levels() const { return Get<game::LevelManager>("Managers"); }
  std::string Current() const { return levels().currentLevel()->gameObject().name(); }
};

TEST_F(LevelManagerTest, LevelsAreChosenByNumberAndStartOverPastTheLast) {
  // The shown number mostly differs from the stored one, so mixing the two up would fail.
  struct Case {
    int stored;
    int shown;
    const char* plays;
    int storedAfter;
  };
  const Case cases[] = {
      {1, 1, "One", 1},  {2, 5, "Two", 2},  // two records carry 2: the earlier one in the list
      {3, 7, "One", 1},                     // the gap: no record 3, so back to record 1
      {4, 9, "Four", 4},                    // by number, not by place in the list
      {5, 10, "One", 1},                    // past the last record; the shown number goes on counting
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::Prefs::reset();
    engine::Prefs::setInt(Keys::Level, c.stored);
    engine::Prefs::setInt(Keys::LevelForUI, c.shown);
    Restart();
    EXPECT_EQ(Current(), c.plays);
    EXPECT_TRUE(levels().currentLevel()->gameObject().activeSelf());
    // The fall-back is written to the store: 3 finds no record, level One plays and 1 is saved.
    EXPECT_EQ(engine::Prefs::getInt(Keys::Level, 0), c.storedAfter);
    EXPECT_EQ(engine::Prefs::getInt(Keys::LevelForUI, 0), c.shown);  // never touched by the fall-back
    EXPECT_EQ(levels().fakeLevel(), c.shown);
    EXPECT_EQ(Text("HUD/Level"), "Level " + std::to_string(c.shown));
    for (const char* other : {"One", "Two", "TwoAgain", "Four"}) {
      // Compares text, not pointers, because Current() returns a std::string.
      if (other == Current()) continue;
      EXPECT_FALSE(Object(std::string("Levels/") + other).activeSelf()) << other;
    }
  }
}

TEST_F(LevelManagerTest, CompletingAdvancesBothNumbersAndTheNextLoadFollowsThem) {
  engine::Prefs::setInt(Keys::Level, 2);
  engine::Prefs::setInt(Keys::LevelForUI, 2);
  engine::Prefs::setInt(Keys::usedBullet, 3);
  Load();
  levels().CompliteLevel();
  EXPECT_EQ(engine::Prefs::getInt(Keys::Level, 0), 3);
  EXPECT_EQ(engine::Prefs::getInt(Keys::LevelForUI, 0), 3);
  EXPECT_EQ(engine::Prefs::getInt(Keys::usedBullet, -1), 0);
  EXPECT_EQ(Current(), "Two");  // stays current until the next load
  // The stored 3 has no record, so level One loads while the HUD shows the 3 that the player has
  // reached.
  levels().LoadLevel();
  EXPECT_EQ(Current(), "One");
  EXPECT_FALSE(Object("Levels/Two").activeSelf());
  EXPECT_EQ(Text("HUD/Level"), "Level 3");
}

TEST_F(LevelManagerTest, TheLevelBringsItsTerrainAndTheMortarStandsOnItsFiringPoint) {
  Load();
  EXPECT_FALSE(Object("Terrains/Flat").activeSelf());
  EXPECT_TRUE(Object("Terrains/Hills").activeSelf());
  const engine::Transform& mortar = Object("Mortar").transform();
  const engine::Transform& point = Object("Levels/One/FiringPoint").transform();
  // The mortar takes over the point's position and rotation without becoming its child.
  EXPECT_EQ(mortar.parent(), nullptr);
  EXPECT_NEAR(glm::distance(mortar.position(), point.position()), 0.0f, 1e-4f);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(mortar.rotation(), point.rotation())), 1.0f, 1e-5f);

  engine::Prefs::setInt(Keys::Level, 2);
  // Loading another level swaps the terrain without a restart.
  levels().LoadLevel();
  EXPECT_TRUE(Object("Terrains/Flat").activeSelf());
  EXPECT_FALSE(Object("Terrains/Hills").activeSelf());
}

}  // namespace
