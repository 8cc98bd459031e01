#pragma once

#include "engine/prefs/KeyValueStorage.h"

namespace engine {

// The page's local storage (web build only). Each set is one synchronous setItem, which the browser keeps
// even when the tab is killed right after; failures (storage blocked or full) come back as false.
class BrowserStorage final : public KeyValueStorage {
 public:
  bool available() const override;
  std::optional<std::string> get(const std::string& key) const override;
  bool set(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;
  std::vector<std::string> keys(const std::string& prefix) const override;
};

}  // namespace engine
