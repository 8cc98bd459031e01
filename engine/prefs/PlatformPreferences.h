#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/PreferencesStore.h"

namespace engine {

// The platform's own store: SQLite in the save folder on desktop, the page's local storage in the web
// build (which leaves SQLite out).
class PlatformPreferences {
 public:
  static std::unique_ptr<PreferencesStore> open(const std::filesystem::path& saveDir);
};

}  // namespace engine
