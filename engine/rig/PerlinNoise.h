#pragma once

#include <array>
#include <cstdint>

namespace engine {

// One-dimensional gradient noise with independent channels; the same seed gives the same curves on every
// machine. Periodic in x with period 256.
class PerlinNoise {
 public:
  static constexpr float kPeriod = 256.0f;

  explicit PerlinNoise(std::uint32_t seed = 0);

  // Smooth, within [-1, 1], zero at whole x.
  float at(float x, int channel) const;

 private:
  float gradient(int lattice, int channel) const;

  std::array<std::uint8_t, 256> perm_{};
};

}  // namespace engine
