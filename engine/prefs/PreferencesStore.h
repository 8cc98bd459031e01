#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class PreferenceKind { Int, Float };

// Ints and floats are kept apart: the variant's alternative is the kind.
using PreferenceValue = std::variant<std::int32_t, float>;

struct PreferenceEntry {
  std::string key;
  PreferenceValue value;

  PreferenceKind kind() const {
    return std::holds_alternative<float>(value) ? PreferenceKind::Float : PreferenceKind::Int;
  }
  bool operator==(const PreferenceEntry&) const = default;
};

// Persistent key-value store of 32-bit ints and floats. Every set is written through at once.
// Reading a key under the other kind returns the default; a set of the other kind replaces the value.
class PreferencesStore {
 public:
  virtual ~PreferencesStore() = default;

  virtual std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const = 0;
  virtual void setInt(std::string_view key, std::int32_t value) = 0;
  virtual float getFloat(std::string_view key, float defaultValue) const = 0;
  virtual void setFloat(std::string_view key, float value) = 0;

  // Every stored pair, ordered by key.
  virtual std::vector<PreferenceEntry> entries() const = 0;
};

}  // namespace engine
