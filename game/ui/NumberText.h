#pragma once

#include <string>

namespace game {

// How numbers read on screen.
class NumberText {
 public:
  // Up to seven significant digits, whole values without a decimal point, no exponent, no separators:
  // 250 → "250", 12.5 → "12.5".
  static std::string General(float value);
  // Rounded to the nearest tenth, always one decimal digit: 0 → "0.0", -6.56168 → "-6.6".
  static std::string OneDecimal(float value);
};

}  // namespace game
