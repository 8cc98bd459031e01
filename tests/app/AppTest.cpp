// The executable's automation modes on the shipped content, run as a separate process.
#include "app/App.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunVorlaith.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

using Outcome = VorlaithRun;

Outcome vorlaith(const std::string& args, const TempDir& home, const std::string& input = "") {
  return runVorlaith(args, home.path(), input);
}

TEST(AppTest, DriveAnswersEveryLineWithOneJsonLineAndNothingElse) {
  TempDir home;
  // Six seconds outlast the four-second intro, so the state asked for later is that of the game
  // scene.
  const Outcome r = vorlaith("--headless --drive --save-dir " + (home.path() / "save").string(), home,
                             "{\"cmd\":\"advance\",\"seconds\":6}\n"
                             "not json\n"
                             "{\"cmd\":\"state\"}\n"
                             "{\"cmd\":\"predict\",\"h\":50,\"v\":50}\n"
                             "{\"cmd\":\"prefs\"}\n"
                             "{\"cmd\":\"quit\"}\n");
  EXPECT_EQ(r.code, 0) << r.err;
  // Six lines go in, one of them malformed, and six must come out. Any log line on standard output
  // would break the count, and the size is asserted first because the replies are indexed below.
  ASSERT_EQ(r.out.size(), 6u) << r.err;
  std::vector<json> replies;
  for (const std::string& line : r.out) replies.push_back(json::parse(line));
  EXPECT_TRUE(replies[0]["ok"].get<bool>());
  EXPECT_EQ(replies[1]["error"], "malformed JSON");
  // Past the publisher's intro, a fresh store goes straight into level 1.
  EXPECT_EQ(replies[2]["mode"], "InGameMode");
  EXPECT_EQ(replies[2]["level"], 1);
  EXPECT_TRUE(replies[3]["ok"].get<bool>()) << replies[3].dump();
  EXPECT_EQ(replies[3]["point"].size(), 3u);
  EXPECT_TRUE(replies[4]["prefs"].is_object());
  EXPECT_TRUE(replies[5]["ok"].get<bool>());
}

TEST(AppTest, AutoplayAndDriveNeedHeadless) {
  TempDir home;
  for (const char* mode : {"--autoplay", "--drive"}) {
    const Outcome r = vorlaith(mode, home);
    EXPECT_EQ(r.code, 2) << mode;
    // The message has to name the mode that was given, so it is built from the loop's value.
    EXPECT_NE(r.err.find(std::string(mode) + " runs headless; add --headless"), std::string::npos) << r.err;
  }
}

TEST(AppTest, AutoplayWinsLevelsOfTheShippedGameWithALinePerShotAndLevel) {
  TempDir home;
  const Outcome r = vorlaith("--headless --autoplay --levels 3", home);
  EXPECT_EQ(r.code, 0) << r.err;
  ASSERT_FALSE(r.out.empty());
  // rfind with position 0 is a prefix test: the rest of the summary, such as the number of shots,
  // may vary.
  EXPECT_EQ(r.out.back().rfind("autoplay: 3 of 3 levels won in ", 0), 0u) << r.out.back();
  int shots = 0, levels = 0;
  for (const std::string& line : r.out) {
    // The two patterns do not overlap: a winning shot's line ends in "won", while the level's line
    // goes on with "won with".
    if (line.find(" shot ") != std::string::npos) ++shots;
    if (line.find(": won with ") != std::string::npos) ++levels;
  }
  EXPECT_EQ(levels, 3);
  EXPECT_GE(shots, 3);
  // The one extra line is the summary. An equal total shows that no line of another kind was
  // printed.
  EXPECT_EQ(static_cast<int>(r.out.size()), shots + levels + 1);
}

TEST(AppTest, EveryShippedLevelPassesTheChecker) {
  TempDir home;
  const Outcome r = vorlaith("--check-levels", home);
  EXPECT_EQ(r.code, 0) << r.err;
  ASSERT_FALSE(r.out.empty());
  // Only the zero counts are fixed, so levels can be added to the content without touching this
  // test.
  EXPECT_NE(r.out.back().find(" levels, 0 failed, 0 faults of the scene"), std::string::npos) << r.out.back();
}

TEST(AppTest, AutoplayKeepsThePlayersProgressOutOfItsGame) {
  TempDir home;
  // The default store's place under the home directory, which is the temporary one here. The first
  // run is given no save directory and must leave this path absent; the second names one and must
  // create the store there.
  const auto store = home.path() / ".local/share/vorlaith/prefs.sqlite3";
  vorlaith("--headless --autoplay --levels 1", home);
  EXPECT_FALSE(std::filesystem::exists(store)) << "the default store was opened";
  // Told where, the bot plays on that store like the game would.
  vorlaith("--headless --autoplay --levels 1 --save-dir " + (home.path() / "demo").string(), home);
  EXPECT_TRUE(std::filesystem::exists(home.path() / "demo/prefs.sqlite3"));
}

}  // namespace
