/*
 * Checks how the save folder is chosen: first the option, then XDG_DATA_HOME, then the home
 * folder, and last the current directory. The choice is tested with plain arguments, the reading
 * of the environment separately.
 */
#include "engine/prefs/SaveDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

struct SaveDirCase {
  const char* option;
  const char* xdgDataHome;
  const char* home;
  fs::path expected;
};

TEST(SaveDirTest, FollowsOptionThenXdgThenHome) {
  // An option is taken as it stands, even when relative, and gets no subfolder. A relative XDG
  // path is passed over in favour of the home folder.
  const SaveDirCase cases[] = {
      {"/saves/here", "/xdg", "/home/p", "/saves/here"},
      {"relative/saves", "/xdg", "/home/p", "relative/saves"},
      {"", "/xdg", "/home/p", "/xdg/vorlaith"},
      {"", "", "/home/p", "/home/p/.local/share/vorlaith"},
      {"", "not/absolute", "/home/p", "/home/p/.local/share/vorlaith"},
      {"", "", "", fs::current_path() / "vorlaith-save"},
  };
  for (const SaveDirCase& c : cases) {
    EXPECT_EQ(engine::resolveSaveDir(c.option, c.xdgDataHome, c.home), c.expected)
        << "option '" << c.option << "' xdg '" << c.xdgDataHome << "' home '" << c.home << "'";
  }
}

TEST(SaveDirTest, ReadsTheEnvironment) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  const std::string previous = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/tmp/vorlaith-xdg", 1);
  EXPECT_EQ(engine::defaultSaveDir(), fs::path("/tmp/vorlaith-xdg/vorlaith"));
  EXPECT_EQ(engine::defaultSaveDir("/given"), fs::path("/given"));
  unsetenv("XDG_DATA_HOME");
  if (const char* home = std::getenv("HOME"); home && *home) {
    EXPECT_EQ(engine::defaultSaveDir(), fs::path(home) / ".local/share/vorlaith");
  }
  // If the variable was unset at the start, the unsetenv above has already restored that.
  if (saved) setenv("XDG_DATA_HOME", previous.c_str(), 1);
}

}  // namespace
