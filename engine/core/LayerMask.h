#pragma once

#include <cstdint>

namespace engine {

// A set of the layers 0..31. Layer 2 is "ignore raycast".
struct LayerMask {
  static constexpr int kIgnoreRaycast = 2;

  std::uint32_t bits = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t b) : bits(b) {}
  constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  constexpr LayerMask with(int layer) const { return LayerMask(bits | (1u << layer)); }
  static constexpr LayerMask none() { return LayerMask(0u); }
  static constexpr LayerMask all() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask only(int layer) { return LayerMask(1u << layer); }
  // What a raycast hits when no mask is given.
  static constexpr LayerMask defaultRaycast() { return LayerMask(~(1u << kIgnoreRaycast)); }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace engine
