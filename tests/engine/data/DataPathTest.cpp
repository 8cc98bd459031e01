/*
 * Exercises the static helpers that turn paths written in content files into slash-separated paths
 * relative to the data folder: which spellings are accepted, which are refused and with what
 * reason, and how file names are cut and joined.
 */
#include "engine/data/DataPath.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(DataPathTest, PathsAreNormalizedInsideTheDataFolder) {
  const std::pair<const char*, const char*> good[] = {
      {"templates/tank.json", "templates/tank.json"},  {"./templates//tank.json", "templates/tank.json"},
      {"templates\\tank.json", "templates/tank.json"}, {"a/./b/c.json", "a/b/c.json"},
      {"..hidden/x.json", "..hidden/x.json"},
  };
  // Only a segment that is exactly ".." climbs, so "..hidden/x.json" must come back unchanged.
  for (const auto& [in, out] : good) EXPECT_EQ(engine::DataPath::normalize(in), out) << in;
}

TEST(DataPathTest, AbsolutePathsAndEscapesAreRefused) {
  const std::pair<const char*, const char*> bad[] = {
      {"", "empty"},
      {"/etc/passwd", "absolute"},
      {"\\share\\x.json", "absolute"},
      {"C:/data/x.json", "absolute"},
      {"../secret.json", "leaves the data folder"},
      {"templates/../../secret.json", "leaves the data folder"},
      {"a/..", "leaves the data folder"},
      {"./.", "names no file"},
  };
  // The thrown text only has to contain the phrase, so its wording around it may change. "a/.."
  // ends at the data folder itself and still counts as leaving it, while "./." is refused for
  // naming no file.
  for (const auto& [in, why] : bad) {
    try {
      engine::DataPath::normalize(in);
      ADD_FAILURE() << "accepted \"" << in << "\"";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << in << ": " << e.what();
    }
  }
}

TEST(DataPathTest, StemIsTheFileNameWithoutExtension) {
  EXPECT_EQ(engine::DataPath::stem("scenes/Game.json"), "Game");
  EXPECT_EQ(engine::DataPath::stem("Game"), "Game");
  EXPECT_EQ(engine::DataPath::join("data", "scenes/a.json"), "data/scenes/a.json");
  EXPECT_EQ(engine::DataPath::join("data/", "scenes/a.json"), "data/scenes/a.json");
}

}  // namespace
