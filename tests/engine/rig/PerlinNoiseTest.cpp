/*
 * Samples the noise curves densely to check their range, smoothness, period and zeros, then
 * compares curves across seeds and channels.
 */
#include "engine/rig/PerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PerlinNoiseTest, BoundedSmoothZeroAtWholeStepsAndPeriodic) {
  const engine::PerlinNoise noise(42);
  float lo = 0.0f, hi = 0.0f;
  for (int channel = 0; channel < 6; ++channel) {
    float previous = noise.at(0.0f, channel);
    for (float x = 0.0f; x < 40.0f; x += 0.01f) {
      const float v = noise.at(x, channel);
      ASSERT_LE(std::abs(v), 1.0f);
      ASSERT_LT(std::abs(v - previous), 0.05f) << "jump at " << x;
      // Neighbouring samples are 0.01 apart, so this limits the slope to about 5 per unit.
      ASSERT_NEAR(v, noise.at(x + engine::PerlinNoise::kPeriod, channel), 1e-4f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      previous = v;
    }
    EXPECT_FLOAT_EQ(noise.at(3.0f, channel), 0.0f);
  }
  EXPECT_LT(lo, -0.3f);
  EXPECT_GT(hi, 0.3f);
}

TEST(PerlinNoiseTest, SeedDecidesTheCurve) {
  const engine::PerlinNoise a(1), b(1), c(2);
  int differences = 0;
  // Starting at 0.25 in steps of 0.5 avoids whole numbers, where every curve is zero. The 40
  // samples make two comparisons each, so more than 20 of 80 must differ.
  for (float x = 0.25f; x < 20.0f; x += 0.5f) {
    EXPECT_EQ(a.at(x, 0), b.at(x, 0));
    differences += a.at(x, 0) != c.at(x, 0);
    differences += a.at(x, 0) != a.at(x, 1);  // channels are separate curves
  }
  EXPECT_GT(differences, 20);
}

}  // namespace
