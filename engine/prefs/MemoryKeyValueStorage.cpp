/*
 * Keeps string items in a sorted map with two switchable failures: unavailable blocks every
 * operation, while full refuses only set.
 */
#include "engine/prefs/MemoryKeyValueStorage.h"

namespace engine {

std::optional<std::string> MemoryKeyValueStorage::get(const std::string& key) const {
  if (!available_) return std::nullopt;
  auto it = items_.find(key);
  if (it == items_.end()) return std::nullopt;
  return it->second;
}

bool MemoryKeyValueStorage::set(const std::string& key, const std::string& value) {
  ++writes_;
  if (!available_ || full_) return false;
  items_[key] = value;
  return true;
}

void MemoryKeyValueStorage::remove(const std::string& key) {
  if (available_) items_.erase(key);
}

std::vector<std::string> MemoryKeyValueStorage::keys(const std::string& prefix) const {
  std::vector<std::string> found;
  if (!available_) return found;
  // Keys sharing a prefix are neighbours in the sorted map, so the walk can stop at the first that
  // differs.
  for (auto it = items_.lower_bound(prefix); it != items_.end() && it->first.starts_with(prefix); ++it)
    found.push_back(it->first);
  return found;
}

}  // namespace engine
