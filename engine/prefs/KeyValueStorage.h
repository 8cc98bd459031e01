#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// A flat, persistent map of strings, as a browser's local storage is. Each call is one durable step.
class KeyValueStorage {
 public:
  virtual ~KeyValueStorage() = default;

  // False when the storage cannot be used at all (blocked by the browser, say); every call then fails.
  virtual bool available() const = 0;
  virtual std::optional<std::string> get(const std::string& key) const = 0;
  // False when the value was not kept (storage full or refused).
  virtual bool set(const std::string& key, const std::string& value) = 0;
  virtual void remove(const std::string& key) = 0;
  // Every key that starts with `prefix`, in no particular order.
  virtual std::vector<std::string> keys(const std::string& prefix) const = 0;
};

}  // namespace engine
