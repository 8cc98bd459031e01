#include "engine/physics/bullet/HeightGrid.h"

#include <algorithm>
#include <cmath>

namespace engine::bullet {

bool HeightGrid::clearAbove(const btVector3& lo, const btVector3& hi) const {
  // Boxes over more cells than this are left to the ray tests.
  constexpr int kMostCells = 16;
  if (empty()) return false;
  if (!std::isfinite(lo.x() + lo.y() + lo.z() + hi.x() + hi.z())) return false;
  const float last = static_cast<float>(resolution - 1);
  const auto cell = [&](float local, float half, float size) {
    return static_cast<int>(std::clamp(std::floor((local + half) / size), 0.0f, last - 1.0f));
  };
  const int x0 = cell(lo.x(), halfX, cellX), x1 = cell(hi.x(), halfX, cellX);
  const int z0 = cell(lo.z(), halfZ, cellZ), z1 = cell(hi.z(), halfZ, cellZ);
  if (x1 - x0 >= kMostCells || z1 - z0 >= kMostCells) return false;
  // Samples one cell wider than the box, so rounding at cell edges cannot matter.
  const int lastIndex = resolution - 1;
  float highest = -INFINITY;
  for (int z = std::max(z0 - 1, 0); z <= std::min(z1 + 2, lastIndex); ++z)
    for (int x = std::max(x0 - 1, 0); x <= std::min(x1 + 2, lastIndex); ++x)
      highest = std::max(highest, (*heights)[static_cast<std::size_t>(z * resolution + x)]);
  highest -= middle;
  // Bullet's triangle test lets points a little outside an edge count; that slack grows with the cell.
  const float margin =
      1e-3f + 1e-3f * std::max(cellX, cellZ) + 1e-5f * (std::abs(lo.y()) + std::abs(highest) + halfX + halfZ);
  return lo.y() > highest + margin;
}

}  // namespace engine::bullet
