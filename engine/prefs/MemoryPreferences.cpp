/*
 * Stores both kinds of preference in one sorted map, with the shared find and replace logic in two
 * templates that the typed methods call.
 */
#include "engine/prefs/MemoryPreferences.h"

namespace engine {

namespace {

template <typename T, typename Map>
T lookup(const Map& values, std::string_view key, T defaultValue) {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  // get_if gives null when the key holds the other kind, which then reads like an absent key.
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

template <typename Map>
void store(Map& values, std::string_view key, PreferenceValue value) {
  auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), value);
  } else {
    // Assigning the whole variant replaces the kind along with the value, so a key never holds
    // both an int and a float.
    it->second = value;
  }
}

}  // namespace

std::int32_t MemoryPreferences::getInt(std::string_view key, std::int32_t defaultValue) const {
  return lookup(values_, key, defaultValue);
}

void MemoryPreferences::setInt(std::string_view key, std::int32_t value) {
  store(values_, key, value);
}

float MemoryPreferences::getFloat(std::string_view key, float defaultValue) const {
  return lookup(values_, key, defaultValue);
}

void MemoryPreferences::setFloat(std::string_view key, float value) {
  store(values_, key, value);
}

std::vector<PreferenceEntry> MemoryPreferences::entries() const {
  std::vector<PreferenceEntry> result;
  result.reserve(values_.size());
  // The map iterates in key order, which gives entries() its promised ordering.
  for (const auto& [key, value] : values_) result.push_back({key, value});
  return result;
}

}  // namespace engine
