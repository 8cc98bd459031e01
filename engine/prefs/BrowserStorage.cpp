// Only the web build has a page to store into; elsewhere this file is empty.
#ifdef __EMSCRIPTEN__

#include "engine/prefs/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <functional>

namespace {

// The formatter would split JavaScript's operators in these bodies.
// clang-format off
// Each call catches what the page may throw: storage blocked by the browser's settings, or full.
EM_JS(int, vorlaith_storage_available, (), {
  try {
    return localStorage != null ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// Writes the value (UTF-8, terminated) when it fits in `capacity` bytes; returns its length without the
// terminator, -1 when the key is absent, -2 when the storage refused.
EM_JS(int, vorlaith_storage_get, (const char* key, char* out, int capacity), {
  try {
    var value = localStorage.getItem(UTF8ToString(key));
    if (value == null) return -1;
    var length = lengthBytesUTF8(value);
    if (length < capacity) stringToUTF8(value, out, capacity);
    return length;
  } catch (e) {
    return -2;
  }
});

EM_JS(int, vorlaith_storage_set, (const char* key, const char* value), {
  try {
    localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, vorlaith_storage_remove, (const char* key), {
  try {
    localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

// The key at `index` in the same way as vorlaith_storage_get; -1 past the last key.
EM_JS(int, vorlaith_storage_key, (int index, char* out, int capacity), {
  try {
    if (index >= localStorage.length) return -1;
    var key = localStorage.key(index);
    if (key == null) return -1;
    var length = lengthBytesUTF8(key);
    if (length < capacity) stringToUTF8(key, out, capacity);
    return length;
  } catch (e) {
    return -2;
  }
});

// clang-format on

// Calls `fetch(buffer, capacity)` with a buffer that grows until the answer fits.
std::optional<std::string> fetchText(const std::function<int(char*, int)>& fetch) {
  std::string buffer(64, '\0');
  for (;;) {
    const int length = fetch(buffer.data(), static_cast<int>(buffer.size()));
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(length));
      return buffer;
    }
    buffer.assign(static_cast<std::size_t>(length) + 1, '\0');
  }
}

}  // namespace

namespace engine {

bool BrowserStorage::available() const {
  return vorlaith_storage_available() == 1;
}

std::optional<std::string> BrowserStorage::get(const std::string& key) const {
  return fetchText([&](char* out, int capacity) { return vorlaith_storage_get(key.c_str(), out, capacity); });
}

bool BrowserStorage::set(const std::string& key, const std::string& value) {
  return vorlaith_storage_set(key.c_str(), value.c_str()) == 1;
}

void BrowserStorage::remove(const std::string& key) {
  vorlaith_storage_remove(key.c_str());
}

std::vector<std::string> BrowserStorage::keys(const std::string& prefix) const {
  std::vector<std::string> found;
  for (int i = 0;; ++i) {
    std::optional<std::string> key =
        fetchText([&](char* out, int capacity) { return vorlaith_storage_key(i, out, capacity); });
    if (!key) break;
    if (key->starts_with(prefix)) found.push_back(std::move(*key));
  }
  return found;
}

}  // namespace engine

#endif
