#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/prefs/PreferencesStore.h"

namespace engine {

// Keeps everything in memory: for tests, and as the live copy behind persistent stores.
class MemoryPreferences final : public PreferencesStore {
 public:
  std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override;
  void setInt(std::string_view key, std::int32_t value) override;
  float getFloat(std::string_view key, float defaultValue) const override;
  void setFloat(std::string_view key, float value) override;
  std::vector<PreferenceEntry> entries() const override;

 private:
  std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace engine
