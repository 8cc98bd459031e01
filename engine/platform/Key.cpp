/*
 * Converts between keys, characters and script names by arithmetic on the enum's values, so the
 * tables here and the order of Key must change together.
 */
#include "engine/platform/Key.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Indexed by the enum's value, from Key::Unknown at 0 to Key::Backspace at 9.
constexpr std::array<std::string_view, 10> kNamed = {"unknown", "left", "right",  "up",    "down",
                                                     "space",   "tab",  "escape", "enter", "backspace"};
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";

}  // namespace

Key keyFromChar(char c) {
  const int lower = std::tolower(static_cast<unsigned char>(c));
  if (lower >= 'a' && lower <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (lower - 'a'));
  if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
  return Key::Unknown;
}

Key keyFromName(std::string_view name) {
  for (std::size_t i = 1; i < kNamed.size(); ++i)
    if (name == kNamed[i]) return static_cast<Key>(i);
  if (name.size() == 1) return keyFromChar(name[0]);
  return Key::Unknown;
}

std::string_view keyName(Key key) {
  const int k = static_cast<int>(key);
  if (k >= 0 && k < static_cast<int>(kNamed.size())) return kNamed[k];
  // Key::A is 10 and Key::C is 12, so Key::C takes one letter at offset 2, "c".
  if (key >= Key::A && key <= Key::Z) return kLetters.substr(k - static_cast<int>(Key::A), 1);
  if (key >= Key::Digit0 && key <= Key::Digit9) return kDigits.substr(k - static_cast<int>(Key::Digit0), 1);
  // Key::Count and values outside the enum end here.
  return kNamed[0];
}

}  // namespace engine
