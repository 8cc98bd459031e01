/*
 * Picks the store at compile time; either one loads in its constructor, so it can serve reads once
 * returned. Only the SQLite branch uses saveDir.
 */
#include "engine/prefs/PlatformPreferences.h"

#ifdef __EMSCRIPTEN__
#include "engine/prefs/BrowserStorage.h"
#include "engine/prefs/KeyValuePreferences.h"
#else
#include "engine/prefs/SqlitePreferences.h"
#endif

namespace engine {

std::unique_ptr<PreferencesStore> PlatformPreferences::open(
    [[maybe_unused]] const std::filesystem::path& saveDir) {
#ifdef __EMSCRIPTEN__
  return std::make_unique<KeyValuePreferences>(std::make_shared<BrowserStorage>());
#else
  return std::make_unique<SqlitePreferences>(saveDir);
#endif
}

}  // namespace engine
