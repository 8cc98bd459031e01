#pragma once

#include <map>
#include <string>

#include "engine/prefs/KeyValueStorage.h"

namespace engine {

// Key-value storage in memory: stands in for the browser's in tests, with its failures at hand.
class MemoryKeyValueStorage final : public KeyValueStorage {
 public:
  bool available() const override { return available_; }
  std::optional<std::string> get(const std::string& key) const override;
  bool set(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;
  std::vector<std::string> keys(const std::string& prefix) const override;

  // What the storage holds, to look at or to plant content in.
  std::map<std::string, std::string>& items() { return items_; }
  // Writes that were attempted, kept or not.
  int writes() const { return writes_; }
  void setAvailable(bool available) { available_ = available; }
  // While on, every set fails as a full storage's does.
  void setFull(bool full) { full_ = full; }

 private:
  std::map<std::string, std::string> items_;
  int writes_ = 0;
  bool available_ = true;
  bool full_ = false;
};

}  // namespace engine
