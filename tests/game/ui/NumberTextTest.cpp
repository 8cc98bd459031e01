/*
 * Pins the text forms of numbers on the labels: a general form without needless decimals, and one
 * with exactly one decimal.
 */
#include "game/ui/NumberText.h"

#include <gtest/gtest.h>

namespace {

// Negative zero loses its sign, and 1000000.7 rounds to 1000001 at seven digits.
TEST(NumberTextTest, GeneralForm) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {250.0f, "250"},
      {12.5f, "12.5"},
      {700.0f, "700"},
      {-300.0f, "-300"},
      {0.1f, "0.1"},
      {1234567.0f, "1234567"},
      {12345678.0f, "12345680"},  // seven significant digits, never an exponent
      {1.0f / 3.0f, "0.3333333"},
      {1000000.7f, "1000001"},
      {8.0f * 1.5f, "12"},
  };
  for (const Case& c : cases) EXPECT_EQ(game::NumberText::General(c.value), c.text) << c.value;
}

TEST(NumberTextTest, OneDecimal) {
  EXPECT_EQ(game::NumberText::OneDecimal(0.0f), "0.0");
  // Metres to feet: 15 m give 49.2126, and -2 m give -6.56, rounded to -6.6.
  EXPECT_EQ(game::NumberText::OneDecimal(15.0f * 3.28084f), "49.2");
  EXPECT_EQ(game::NumberText::OneDecimal(-2.0f * 3.28084f), "-6.6");
}

}  // namespace
