#pragma once

#include <string_view>

namespace engine {

// The keys the game and its tools read; letters and digits are contiguous runs.
enum class Key {
  Unknown,
  Left,
  Right,
  Up,
  Down,
  Space,
  Tab,
  Escape,
  Enter,
  Backspace,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Count
};

// 'a'..'z' (either case) and '0'..'9'; Key::Unknown for anything else.
Key keyFromChar(char c);
// "left", "space", "escape", "a", "7", ... as scripts name keys; Key::Unknown when not known.
Key keyFromName(std::string_view name);
std::string_view keyName(Key key);

}  // namespace engine
