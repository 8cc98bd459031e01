/*
 * Runs the level checker on fixture data and tests its exit code and its printed table line by
 * line. Check captures the output in a string stream and splits it, so each test can match single
 * rows. The three cases are levels that are played, levels held back by data faults, and a scene
 * that cannot be loaded.
 */
#include "app/LevelChecker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/SessionTest.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

class LevelCheckerTest : public apptest::SessionTest {
 protected:
  struct Run {
    // Starts at a value none of the tests expects, so a code that was never set cannot pass.
    int code = -1;
    std::vector<std::string> lines;
  };
  static Run Check(const std::string& data, const std::string& scene) {
    std::ostringstream out;
    Run r;
    r.code = app::LevelChecker::run(data, 1, out, scene);
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
  }
};

TEST_F(LevelCheckerTest, EachLevelIsWonFromAFreshStoreOrTheTableSaysWhyNot) {
  const Run r = Check(VORLAITH_FIXTURES_DIR "/flow", "scenes/bot.json");
  // One failed level is enough for exit code 1, even though the other two are won.
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(
      r.lines,
      ElementsAre(MatchesRegex("level +object +enemies +budget +shots +result"),
                  MatchesRegex("1 +Levels/Range +3 +3 +2 +ok"), MatchesRegex("2 +Levels/Depot +2 +4 +2 +ok"),
                  MatchesRegex("3 +Levels/Bunker +1 +2 +0 +FAILED: no slider position reaches an enemy "
                               "without reaching a friendly unit"),
                  "3 levels, 1 failed, 0 faults of the scene"));
}

TEST_F(LevelCheckerTest, DataFaultsArePrintedAndTheirLevelsAreNotPlayed) {
  // The first level has no fault of its own but fails too, because a fault of the scene keeps all
  // levels from being played.
  const Run r = Check(VORLAITH_FIXTURES_DIR "/app/lint", "scenes/levels.json");
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(
      r.lines,
      Contains("scenes/levels.json: no MortarUpgrade in the scene: the damageable layers are unknown"));
  EXPECT_THAT(r.lines,
              Contains(HasSubstr("scenes/levels.json: Levels/Two#Level: _terrainIndex: 2 is outside")));
  EXPECT_THAT(r.lines, Contains(HasSubstr("Levels/Two#Level: warning: helper chain comes back on itself")));
  EXPECT_THAT(r.lines,
              Contains(MatchesRegex("1 +Levels/One +2 +6 +- +FAILED: not played: the scene has faults")));
  EXPECT_THAT(r.lines,
              Contains(MatchesRegex("4 +Levels/Four +1 +4 +- +FAILED: _level: 4 is never played.*")));
  // Faults of the scene are counted apart from those of single levels, so the last number is 1
  // although several levels have faults.
  EXPECT_EQ(r.lines.back(), "4 levels, 4 failed, 1 faults of the scene");
}

TEST_F(LevelCheckerTest, ASceneThatDoesNotLoadIsOneFailure) {
  const Run r = Check(VORLAITH_FIXTURES_DIR "/flow", "scenes/missing.json");
  EXPECT_EQ(r.code, 1);
  // Fatal, since the next line reads the first element. A single line also means that no table is
  // printed.
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_THAT(r.lines[0], HasSubstr("scenes/missing.json"));
}

}  // namespace
