#pragma once

// Internal to engine/physics: a quick test that a box stays above a heightfield.

#include <LinearMath/btVector3.h>

#include <vector>

namespace engine::bullet {

// A heightfield's samples as its shape sees them: whatever stays inside a box that is above every sample of
// the cells under it cannot touch the field.
struct HeightGrid {
  int resolution = 0;
  float cellX = 1.0f, cellZ = 1.0f;
  float halfX = 0.0f, halfZ = 0.0f;
  float middle = 0.0f;  // the shape's origin height
  const std::vector<float>* heights = nullptr;

  bool empty() const { return resolution < 2 || !heights; }
  // True only when the box (in the shape's frame) is clearly above the field.
  bool clearAbove(const btVector3& lo, const btVector3& hi) const;
};

}  // namespace engine::bullet
