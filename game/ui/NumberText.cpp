/*
 * Turns floats into display text without ever using an exponent.
 */
#include "game/ui/NumberText.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace game {

std::string NumberText::General(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  const double v = static_cast<double>(value);
  // Zero, negative zero included, leaves here because log10 has no finite result for it.
  if (v == 0.0) return "0";
  // Seven significant digits: as many decimals as the magnitude leaves, then trailing zeros go.
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v))));
  // 12.5 has magnitude 1, so 5 decimals give "12.50000", trimmed below to "12.5".
  const int decimals = magnitude >= 6 ? 0 : 6 - magnitude;
  double shown = v;
  if (magnitude >= 7) {
    // 123456792 has magnitude 8, so the unit is 100 and 123456800 is shown.
    const double unit = std::pow(10.0, magnitude - 6);
    shown = std::round(v / unit) * unit;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, shown);
  std::string out(text);
  // Without this test 1000000 would lose its own zeros.
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return out;
}

std::string NumberText::OneDecimal(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

}  // namespace game
