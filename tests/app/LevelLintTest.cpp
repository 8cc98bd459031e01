/*
 * Checks the static inspection of a scene's levels, which reports faults and warnings without
 * playing anything. The fixture loads a scene with deliberate mistakes and inspects it once, and
 * the tests read the entry of a level by its path. Faults of the scene as a whole are kept apart
 * from those of each level.
 */
#include "app/LevelLint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineComponents.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "game/flow/GameComponents.h"
#include "game/levels/Level.h"
#include "support/SetField.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class LevelLintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::registerEngineComponents();
    game::RegisterGameComponents();
    // Loaded again for each test, so one that edits a field does not disturb the others.
    scene = engine::SceneLoader(VORLAITH_FIXTURES_DIR "/app/lint").load("scenes/levels.json");
    report = app::LevelLint::check(*scene);
  }

  // An unknown path records a failure and returns the first entry, because a reference has to
  // refer to something; the report must therefore hold at least one level.
  const app::LevelLint::Level& level(const std::string& path) const {
    for (const auto& l : report.levels)
      if (l.path == path) return l;
    ADD_FAILURE() << "no level " << path;
    return report.levels.front();
  }

  std::unique_ptr<engine::Scene> scene;
  app::LevelLint::Report report;
};

TEST_F(LevelLintTest, ACleanLevelHasItsCountsAndNoFault) {
  const auto& one = level("Levels/One");
  EXPECT_EQ(one.number, 1);
  EXPECT_EQ(one.enemies, 2);
  EXPECT_EQ(one.budget, 6);  // 3 per listed enemy
  EXPECT_TRUE(one.played);
  EXPECT_THAT(one.faults, IsEmpty());
  EXPECT_THAT(one.warnings, IsEmpty());
  // The report as a whole still fails, because other levels and the scene have faults.
  EXPECT_FALSE(report.ok());
}

TEST_F(LevelLintTest, EachFaultNamesTheFieldOrObject) {
  // Terrain indices start at 0, so with two terrains 0 and 1 are valid and 2 is the first one
  // outside.
  const auto& two = level("Levels/Two");
  EXPECT_THAT(
      two.faults,
      ElementsAre(HasSubstr("_terrainIndex: 2 is outside the 2 terrains of Managers#LevelManager"),
                  HasSubstr("Levels/Two/Gate: a trigger on layer 0; explosion areas are on layer 7")));
  EXPECT_THAT(level("Levels/TwoAgain").faults,
              ElementsAre(HasSubstr("enemies: no enemy"),
                          HasSubstr("_level: 2 is also the number of Levels/Two, which is always chosen")));
  // Two levels share number 2 and the other one is always chosen, so this one can never come up.
  EXPECT_FALSE(level("Levels/TwoAgain").played);
  EXPECT_THAT(level("Levels/Four").faults,
              ElementsAre(HasSubstr("_level: 4 is never played: the numbers run from 1 to 2")));
}

TEST_F(LevelLintTest, AHelperLoopIsReportedOnceWithoutFailingTheLevel) {
  // LoopA -> LoopB -> LoopA, reached both from LoopA and from Chain.
  EXPECT_THAT(level("Levels/Two").warnings,
              ElementsAre("helper chain comes back on itself: Levels/Two/LoopA -> Levels/Two/LoopB -> "
                          "Levels/Two/LoopA"));
}

TEST_F(LevelLintTest, WithoutUpgradeDataTheLayersCannotBeChecked) {
  // This is a fault of the scene and not of a level, which is why the first level stays without
  // faults.
  EXPECT_THAT(report.faults, ElementsAre(HasSubstr("no MortarUpgrade in the scene")));
}

TEST_F(LevelLintTest, WithoutALevelOneNothingIsPlayed) {
  // Renumbering the only level 1 to 3 leaves no level with that number. The report from SetUp is
  // out of date after this, so the check runs again.
  setField(*scene->find("Levels/One")->getComponent<game::Level>(), "Level", "_level", 3);
  report = app::LevelLint::check(*scene);
  EXPECT_THAT(report.faults, ::testing::Contains(HasSubstr("_levels: no level is numbered 1")));
}

TEST(LevelLintSceneTest, ASceneWithoutLevelManagerIsOneFault) {
  engine::registerEngineComponents();
  game::RegisterGameComponents();
  // An empty scene also has no upgrade data, yet the missing manager is the only fault reported.
  auto scene = std::make_unique<engine::Scene>("Bare");
  EXPECT_THAT(app::LevelLint::check(*scene).faults, ElementsAre("no LevelManager in the scene"));
}

}  // namespace
