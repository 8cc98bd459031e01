/*
 * Turns typed preferences into text items in a key-value storage and back. Construction reads the
 * items under kPrefix into values_ and moves those that do not parse to a separate folder. After
 * that, reads touch only the in-memory copy, while a set changes that copy first and then writes
 * one item through. When the storage is null or unavailable, persistent_ stays false and the
 * object works from memory alone. Storage failures reach the caller only through the reporter.
 */
#include "engine/prefs/KeyValuePreferences.h"

#include <charconv>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Keys are escaped with capital digits and float values written with small ones; hexValue() and
// parseValue() each accept only their own alphabet.
constexpr char kHex[] = "0123456789ABCDEF";
constexpr char kLowerHex[] = "0123456789abcdef";

bool escaped(unsigned char c) {
  return c == '%' || c < 0x20 || c >= 0x7f;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string encode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Without the cast, a byte such as 0xC3 could be negative where char is signed, and the shift
    // would give a negative index. Unsigned, it yields 0xC and 0x3, so "%C3".
    const auto c = static_cast<unsigned char>(ch);
    if (escaped(c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += ch;
    }
  }
  return out;
}

// Only the one spelling encode() writes decodes, so two items can never stand for the same key.
std::optional<std::string> decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c != '%') {
      if (escaped(c)) return std::nullopt;
      out += text[i];
      continue;
    }
    // Two digits must follow: in "%4" i + 2 equals the size, so it is refused before text[i + 2]
    // is read.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const auto byte = static_cast<unsigned char>(high * 16 + low);
    // A byte that needs no escape is refused: "%41" would be 'A', which encode() writes as plain
    // "A".
    if (!escaped(byte)) return std::nullopt;
    out += static_cast<char>(byte);
    i += 2;
  }
  return out;
}

// std::bit_cast is missing from the web toolchain's library.
std::uint32_t bitsOf(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float floatOf(std::uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::optional<PreferenceValue> parseValue(std::string_view text) {
  if (text.size() < 2 || text[1] != ':') return std::nullopt;
  const std::string_view body = text.substr(2);
  const char* end = body.data() + body.size();
  if (text[0] == 'i') {
    std::int32_t number = 0;
    const auto [at, ec] = std::from_chars(body.data(), end, number);
    // Overflow sets ec, and trailing characters leave at short of end, so "i:2147483648" and
    // "i:12x" are both refused.
    if (body.empty() || ec != std::errc() || at != end) return std::nullopt;
    return number;
  }
  if (text[0] == 'f') {
    // With exactly eight digits, all checked below, the number fits 32 bits, so the result of
    // from_chars needs no test.
    if (body.size() != 8) return std::nullopt;
    for (const char c : body)
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    std::uint32_t bits = 0;
    std::from_chars(body.data(), end, bits, 16);
    return floatOf(bits);
  }
  return std::nullopt;
}

std::string asideStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// An item key as it may be shown on one line: a foreign one can hold anything.
std::string shown(std::string_view itemKey) {
  std::string text = encode(itemKey);
  // 77 characters plus the three dots make 80. The cut may split a %XX, so this text is for
  // display and not for decode().
  if (text.size() > 80) text = text.substr(0, 77) + "...";
  return "\"" + text + "\"";
}

struct BadItem {
  std::string key;
  std::string value;
  std::string reason;
};

}  // namespace

KeyValuePreferences::KeyValuePreferences(std::shared_ptr<KeyValueStorage> storage, Reporter report)
    : storage_(std::move(storage)), report_(report ? std::move(report) : Reporter(log::warn)) {
  load();
}

std::string KeyValuePreferences::itemKey(std::string_view key) {
  return std::string(kPrefix) + encode(key);
}

std::string KeyValuePreferences::itemValue(const PreferenceValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) return "i:" + std::to_string(*number);
  const std::uint32_t bits = bitsOf(std::get<float>(value));
  std::string text = "f:";
  // Top four bits first, leading zeros kept, as parseValue() requires eight digits: 1.0f has the
  // bits 0x3f800000 and becomes "f:3f800000".
  for (int shift = 28; shift >= 0; shift -= 4) text += kLowerHex[(bits >> shift) & 0xf];
  return text;
}

void KeyValuePreferences::load() {
  if (!storage_ || !storage_->available()) {
    report_("the browser's storage cannot be used; preferences will not be kept after this run");
    return;
  }
  persistent_ = true;
  std::vector<BadItem> bad;
  int sound = 0;
  for (const std::string& item : storage_->keys(std::string(kPrefix))) {
    const std::optional<std::string> text = storage_->get(item);
    // An item that can no longer be read is neither sound nor bad: it is left in place and not
    // counted.
    if (!text) continue;
    const std::optional<std::string> key = decode(std::string_view(item).substr(kPrefix.size()));
    const std::optional<PreferenceValue> value = parseValue(*text);
    if (!key) {
      bad.push_back({item, *text, "its key is not one this game writes"});
    } else if (!value) {
      bad.push_back(
          {item, *text, "its value " + shown(*text) + " is neither an int nor a float of this game"});
    } else {
      ++sound;
      // Filling values_ directly instead of through setInt() avoids writing each item straight
      // back to the storage.
      if (const auto* number = std::get_if<std::int32_t>(&*value))
        values_.setInt(*key, *number);
      else
        values_.setFloat(*key, std::get<float>(*value));
    }
  }
  if (bad.empty()) return;

  // One folder per opening that found faults; a second opening in the same second gets its own.
  const std::string stamp = asideStamp();
  // kAsidePrefix does not start with kPrefix ('-' stands where kPrefix has '/'), so a later load()
  // does not pick up what is moved here.
  std::string folder = std::string(kAsidePrefix) + stamp + "/";
  for (int n = 1; !storage_->keys(folder).empty(); ++n)
    folder = std::string(kAsidePrefix) + stamp + "-" + std::to_string(n) + "/";
  int kept = 0;
  for (const BadItem& item : bad) {
    // Only a kept copy lets the original go.
    if (storage_->set(folder + item.key.substr(kPrefix.size()), item.value)) {
      // If the run ends between the copy and this removal, both items remain, and the next load()
      // sets the original aside again.
      storage_->remove(item.key);
      ++kept;
    }
  }
  std::string message = std::to_string(bad.size()) +
                        (bad.size() == 1 ? " stored preference" : " stored preferences") +
                        " could not be read (" + shown(bad[0].key) + ": " + bad[0].reason +
                        (bad.size() > 1 ? ", and " + std::to_string(bad.size() - 1) + " more" : "") + "); ";
  if (kept == static_cast<int>(bad.size()))
    message += "moved " + std::string(bad.size() == 1 ? "it" : "them") + " under \"" + folder + "\"";
  else
    message += "could not move " + std::to_string(bad.size() - static_cast<std::size_t>(kept)) +
               " of them aside, so they stay where they are, unread";
  message += " and kept the " + std::to_string(sound) + (sound == 1 ? " sound one" : " sound ones");
  report_(message);
}

void KeyValuePreferences::write(std::string_view key, const PreferenceValue& value) {
  if (!persistent_) return;
  // The storage is tried on every set, even after a failure; the flag silences only the repeated
  // reports, so saving resumes once the storage accepts writes again.
  if (!storage_->set(itemKey(key), itemValue(value)) && !writeFailureReported_) {
    writeFailureReported_ = true;
    report_(
        "could not save preferences to the browser's storage (it is full or refused the write); play "
        "goes on, later failures are not reported");
  }
}

std::int32_t KeyValuePreferences::getInt(std::string_view key, std::int32_t defaultValue) const {
  return values_.getInt(key, defaultValue);
}

void KeyValuePreferences::setInt(std::string_view key, std::int32_t value) {
  // Memory comes first, so the new value is readable for the rest of the run even when the write
  // is refused.
  values_.setInt(key, value);
  write(key, value);
}

float KeyValuePreferences::getFloat(std::string_view key, float defaultValue) const {
  return values_.getFloat(key, defaultValue);
}

void KeyValuePreferences::setFloat(std::string_view key, float value) {
  values_.setFloat(key, value);
  write(key, value);
}

std::vector<PreferenceEntry> KeyValuePreferences::entries() const {
  return values_.entries();
}

}  // namespace engine
