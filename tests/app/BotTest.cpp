/*
 * Plays the bot through a small fixture game and compares its report line by line. Each test
 * starts from the session that SetUp prepares, and Autoplay returns the exit code with the printed
 * lines. The line formats are also tested alone, on hand-filled results that need no session.
 */
#include "app/Bot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/SessionTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

class BotTest : public apptest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartBot();
  }

  struct Run {
    int code = -1;
    std::vector<std::string> lines;
  };
  // Builds a new bot on the current session, so nothing of an earlier bot's random state carries
  // over. The report is caught in a string stream and split into lines.
  Run Autoplay(int levels, std::uint64_t seed = 1) {
    app::Bot bot(session->runtime(), session->driver(), seed);
    std::ostringstream out;
    Run r;
    r.code = bot.autoplay(levels, out);
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
  }
};

TEST_F(BotTest, PlaysLevelAfterLevelWithALinePerShotAndPerLevel) {
  // The figures add up over the run: rewards of 100 and 200 make 300 money, and two shots on each
  // level make the 4 of the summary. Slider values are matched by pattern because they depend on
  // the search.
  const Run r = Autoplay(2);
  EXPECT_EQ(r.code, 0);
  // The range: the tank and the jeep together, then the truck. Then the depot level, where the shot that
  // takes the fuel depot (and the hut with it) comes before the post alone.
  EXPECT_THAT(
      r.lines,
      ElementsAre(MatchesRegex("level 1 shot 1/3: h [0-9.]+ v [0-9.]+, destroyed 2 \\(Tank, Jeep\\): hit"),
                  MatchesRegex("level 1 shot 2/3: h [0-9.]+ v [0-9.]+, destroyed 1 \\(Truck\\): won"),
                  "level 1: won with 2 of 3 shells, reward 100, money 100",
                  MatchesRegex("level 2 shot 1/4: .*, destroyed 2 \\(Hut, Fuel\\): hit"),
                  MatchesRegex("level 2 shot 2/4: .*, destroyed 1 \\(Post\\): won"),
                  "level 2: won with 2 of 4 shells, reward 200, money 300",
                  "autoplay: 2 of 2 levels won in 4 shots, money 300"));
  EXPECT_EQ(State()["screen"], "WinUI");
}

TEST_F(BotTest, TheSameSeedPlaysTheSameShots) {
  const Run first = Autoplay(1, 7);
  // The session goes first, then the game's statics and the stored prefs. Without this the second
  // run would go on from the first one's level and money, and its lines would differ even with
  // equal shots.
  session.reset();
  app::GameSession::resetGameStatics();
  engine::Prefs::reset();
  StartBot();
  EXPECT_EQ(Autoplay(1, 7).lines, first.lines);
}

TEST_F(BotTest, ALevelNoShotCanWinEndsThePlayWithTheReason) {
  const Run r = Autoplay(3);
  EXPECT_EQ(r.code, 1);
  ASSERT_GE(r.lines.size(), 2u);
  // The line before the summary holds the reason. "0 of 2" shows that the bot gives up before
  // firing when the search finds no usable position, and the exit code is then 1.
  EXPECT_EQ(r.lines[r.lines.size() - 2],
            "level 3: not won after 0 of 2 shells: no slider position reaches an enemy without reaching a "
            "friendly unit");
  EXPECT_EQ(r.lines.back(), "autoplay: 2 of 3 levels won in 4 shots, money 300");
}

TEST(BotLineTest, ShotAndLevelLines) {
  app::Bot::Shot miss;
  miss.level = 13;
  miss.number = 4;
  miss.budget = 9;
  miss.h = 12.345f;
  miss.v = 100.0f;
  miss.result = "miss";
  // Sliders are printed with two decimals, so 12.345 becomes 12.35 and 100 becomes 100.00. With
  // nothing destroyed, the list of names in brackets is left out.
  EXPECT_EQ(app::Bot::shotLine(miss), "level 13 shot 4/9: h 12.35 v 100.00, destroyed 0: miss");

  app::Bot::LevelResult repeat;
  repeat.level = 13;
  // A record of 1 on level 13 makes the line name both numbers.
  repeat.record = 1;
  repeat.won = true;
  repeat.shots = 3;
  repeat.budget = 4;
  repeat.reward = 100;
  repeat.money = 1250;
  EXPECT_EQ(app::Bot::levelLine(repeat),
            "level 13 (record 1): won with 3 of 4 shells, reward 100, money 1250");
  repeat.won = false;
  repeat.reason = "a friendly unit was hit";
  EXPECT_EQ(app::Bot::levelLine(repeat),
            "level 13 (record 1): not won after 3 of 4 shells: a friendly unit was hit");
}

TEST_F(BotTest, OneRoundIsTheLevelsTheGamePlaysBeforeStartingOver) {
  EXPECT_EQ(app::Bot::roundLength(scene()), 3);
}

}  // namespace
