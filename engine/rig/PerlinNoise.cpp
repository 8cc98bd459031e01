#include "engine/rig/PerlinNoise.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

// splitmix64: a fixed, portable generator (the standard distributions are not the same everywhere).
std::uint64_t nextRandom(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

PerlinNoise::PerlinNoise(std::uint32_t seed) {
  for (int i = 0; i < 256; ++i) perm_[i] = static_cast<std::uint8_t>(i);
  std::uint64_t state = seed;
  for (int i = 255; i > 0; --i) {
    const int j = static_cast<int>(nextRandom(state) % static_cast<std::uint64_t>(i + 1));
    std::swap(perm_[i], perm_[j]);
  }
}

float PerlinNoise::gradient(int lattice, int channel) const {
  const int h = perm_[(perm_[channel & 255] + lattice) & 255];
  return static_cast<float>(h) / 127.5f - 1.0f;
}

float PerlinNoise::at(float x, int channel) const {
  const float cell = std::floor(x);
  const float f = x - cell;
  const int i = static_cast<int>(cell) & 255;
  const float a = gradient(i, channel) * f;
  const float b = gradient(i + 1, channel) * (f - 1.0f);
  const float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
  // 1D gradient noise peaks at half the gradient; scale to the unit range.
  return 2.0f * (a + (b - a) * fade);
}

}  // namespace engine
