#pragma once

#include <cstdint>
#include <string_view>

#include "engine/prefs/PreferencesStore.h"

namespace engine {

// The run's preferences store, reachable from game code the way a platform's store is. Until the app sets
// one, a fresh in-memory store is used, so tests start from an empty store.
class Prefs {
 public:
  static PreferencesStore& store();
  // The store must outlive its use; the app owns it.
  static void use(PreferencesStore& store);
  // Back to a fresh, empty in-memory store.
  static void reset();

  static std::int32_t getInt(std::string_view key, std::int32_t defaultValue) {
    return store().getInt(key, defaultValue);
  }
  static void setInt(std::string_view key, std::int32_t value) { store().setInt(key, value); }
  static float getFloat(std::string_view key, float defaultValue) {
    return store().getFloat(key, defaultValue);
  }
  static void setFloat(std::string_view key, float value) { store().setFloat(key, value); }
};

}  // namespace engine
