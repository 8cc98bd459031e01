/*
 * Runs the program's data checker as a separate process and looks for the expected faults in its
 * output. Two tests use fixed fixture folders; the others copy the source data to a temporary
 * folder, damage the copy and check that, so the real content is not touched. Searches are for
 * parts of messages, and a failed one prints all the output. The last test calls the data folder
 * choice directly, without a process.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/DataDir.h"
#include "support/TempDir.h"

namespace {

struct CheckOutcome {
  // Stays -1 when the process cannot be started, which matches no exit code the tests expect.
  int code = -1;
  std::string out;
};

CheckOutcome checkRun(const std::string& args) {
  CheckOutcome r;
  // Standard error is merged into standard output, so a message is found whichever stream it went
  // to.
  FILE* pipe = ::popen((std::string(VORLAITH_BINARY) + " " + args + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe)) r.out += buf.data();
  // pclose returns a wait status, not the exit code: an exit with 1 has to be unpacked by
  // WEXITSTATUS, and only after a normal exit.
  const int status = ::pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

const std::string kFixtures = std::string(VORLAITH_FIXTURES_DIR) + "/data";

TEST(CheckDataTest, CleanDataExitsZero) {
  const CheckOutcome r = checkRun("--check-data --data " + kFixtures + "/check-good");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("0 faults"), std::string::npos) << r.out;
}

TEST(CheckDataTest, EveryFaultIsPrintedAndTheExitCodeIsOne) {
  const CheckOutcome r = checkRun("--check-data --data " + kFixtures + "/check-bad");
  EXPECT_EQ(r.code, 1) << r.out;
  // The first two parts belong to one fault, the misspelt component, so the total is 3 although
  // four messages are looked for.
  for (const char* part : {"scenes/start.json: Music: KeepAcrossScene: unknown component type",
                           "did you mean \"KeepAcrossScenes\"",
                           "scenes/start.json: Logo: template: cannot open \"templates/missing.json\"",
                           "scenes/broken.json: malformed JSON at line 3, column 25", "3 faults"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n--- got:\n" << r.out;
}

// A broken settings file says which field is wrong and never what it holds, in the checker and in the game.
TEST(CheckDataTest, ABrokenSecretIsNamedNeverShown) {
  const std::string secret = "s3cr3t-do-not-print";
  // The values are raw JSON text, written into the file as they stand. That lets a case break the
  // type, the closing quote or the characters allowed inside a string.
  const std::pair<const char*, std::string> cases[] = {
      {"a key of the wrong type", "[\"" + secret + "\"]"},
      {"an unterminated key", "\"" + secret + "\n"},
      {"a key with a control character", "\"" + secret + "\t\""},
  };
  for (const auto& [what, value] : cases) {
    SCOPED_TRACE(what);
    const TempDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::copy(VORLAITH_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program reads it.
    std::ofstream(data / "resources/PellucorSDK/Settings.json", std::ios::binary | std::ios::trunc)
        << "{\"type\": \"PellucorSDKSettings\", \"analytics\": true,\n \"analyticsAndroidSecretKey\": "
        << value << ",\n \"attribution\": true}\n";
    // The same broken file goes through the checker and then through a headless game run of 300
    // frames, as both report on settings.
    for (const std::string& args :
         {"--check-data --data " + data.string(), "--headless --frames 300 --data " + data.string() +
                                                      " --save-dir " + (dir.path() / "save").string()}) {
      const CheckOutcome r = checkRun(args);
      EXPECT_EQ(r.out.find(secret), std::string::npos) << args << "\n" << r.out;
      // The first six characters are searched for as well, so a shortened excerpt of the value
      // also fails the test.
      EXPECT_EQ(r.out.find(secret.substr(0, 6)), std::string::npos) << args << "\n" << r.out;
      // Hiding the value must not hide the fault: the file and the field still have to be named.
      EXPECT_NE(r.out.find("resources/PellucorSDK/Settings.json"), std::string::npos) << args << "\n"
                                                                                      << r.out;
      EXPECT_NE(r.out.find("analyticsAndroidSecretKey"), std::string::npos) << args << "\n" << r.out;
    }
  }
}

// Replaces the first `from` in a copied data file.
void replaceIn(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  std::string text = TempDir::read(file);
  const std::size_t at = text.find(from);
  // Fails the test when the shipped file no longer holds the text, so a case cannot pass without
  // its damage. The assertion returns from this helper only, leaving the file unchanged.
  ASSERT_NE(at, std::string::npos) << file << " has no " << from;
  text.replace(at, from.size(), to);
  // The whole text was read above, so truncating the file here loses nothing.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// What the game would only find while drawing or loading a level, the checker finds first.
TEST(CheckDataTest, NamesTheGameCannotResolveAreFaults) {
  const TempDir dir;
  const auto data = dir.path() / "data";
  std::filesystem::copy(VORLAITH_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
  replaceIn(data / "templates/units/bunker.json", "\"materials/concrete\"", "\"materials/nope\"");
  replaceIn(data / "templates/units/artillery.json", "\"materials/enemy_dark\"", "\"materials/gone\"");
  // A valid PNG signature followed by junk: the file passes for a PNG by its first bytes and fails
  // only when decoded.
  std::ofstream(data / "sprites/shells/cluster.png", std::ios::binary | std::ios::trunc)
      << "\x89PNG\r\n\x1a\nbroken";
  replaceIn(data / "templates/shells/standard.json", "\"audio/whistle.ogg\"", "\"audio/whistle.wav\"");
  replaceIn(data / "templates/ui/shop_item.json", "\"audio/click.ogg\"", "\"audio/clack.ogg\"");
  // Starts with the Ogg page marker but holds no Vorbis stream, so the fault differs from that of
  // a clip that cannot be read.
  std::ofstream(data / "audio/tick.ogg", std::ios::binary | std::ios::trunc) << "OggS broken";
  const CheckOutcome r = checkRun("--check-data --data " + data.string());
  EXPECT_EQ(r.code, 1) << r.out;
  // All the damage is checked in one run, so the checker has to go on after each fault. Paths and
  // messages are separate parts because the text between them is not fixed here.
  for (const char* part : {
           "templates/units/bunker.json: ",
           "material \"materials/nope\" is not known",
           "templates/units/artillery.json: ",
           "Enemy._materials[1]: material \"materials/gone\" is not known",
           "_bulletImage: sprite \"shells/cluster\": ",
           "shells/cluster.png: cannot decode the image (",
           "templates/shells/standard.json: ",
           "clip: audio clip audio/whistle.wav: cannot be read from ",
           "clickSound: audio clip audio/clack.ogg: cannot be read from ",
           "clip: audio clip audio/tick.ogg: is not an Ogg Vorbis stream",
       })
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n--- got:\n" << r.out;
}

// Once every file reads, the levels are checked against each other's data as the game uses them.
TEST(CheckDataTest, ALevelWhoseTerrainIsMissingIsAFault) {
  const TempDir dir;
  const auto data = dir.path() / "data";
  std::filesystem::copy(VORLAITH_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
  // One index lies above the range and the other below it, so both bounds are tested, and the
  // summary must count the two.
  replaceIn(data / "templates/levels/level02.json", "\"_terrainIndex\": 0", "\"_terrainIndex\": 99");
  replaceIn(data / "templates/levels/level07.json", "\"_terrainIndex\": 3", "\"_terrainIndex\": -1");
  const CheckOutcome r = checkRun("--check-data --data " + data.string());
  EXPECT_EQ(r.code, 1) << r.out;
  for (const char* part : {"#Level: _terrainIndex: 99 is outside the",
                           "#Level: _terrainIndex: -1 is outside the", "levels: 2 faults"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n--- got:\n" << r.out;
}

TEST(CheckDataTest, TheDataOptionWinsOverTheSourceFolder) {
  app::Options options;
  EXPECT_EQ(app::dataDir(options), VORLAITH_SOURCE_DATA_DIR);
  options.dataDir = "/somewhere/else";
  // The option is returned as given; the folder does not have to exist.
  EXPECT_EQ(app::dataDir(options), "/somewhere/else");
}

}  // namespace
