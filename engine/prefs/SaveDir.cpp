#include "engine/prefs/SaveDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine {

namespace {

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string homeDirectory() {
  const std::string_view home = environment("HOME");
  if (!home.empty()) return std::string(home);
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

}  // namespace

std::filesystem::path defaultSaveDir(std::string_view saveDirOption) {
  return resolveSaveDir(saveDirOption, environment("XDG_DATA_HOME"), homeDirectory());
}

std::filesystem::path resolveSaveDir(std::string_view saveDirOption, std::string_view xdgDataHome,
                                     std::string_view home) {
  if (!saveDirOption.empty()) return std::filesystem::path(saveDirOption);
  // The base directory rules say a relative XDG_DATA_HOME is invalid and is to be ignored.
  if (!xdgDataHome.empty() && std::filesystem::path(xdgDataHome).is_absolute()) {
    return std::filesystem::path(xdgDataHome) / "vorlaith";
  }
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "vorlaith";
  // No home at all (a bare service account): keep the files beside where the game was started.
  return std::filesystem::current_path() / "vorlaith-save";
}

}  // namespace engine
