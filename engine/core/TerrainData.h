#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A square heightfield: resolution × resolution samples spread over size.x × size.z world units, heights
// 0..1 scaled by size.y. Physics builds its collider from it and the renderer its mesh.
struct TerrainData {
  int resolution = 0;
  glm::vec3 size{100.0f, 10.0f, 100.0f};
  std::vector<float> heights;  // row-major, z rows of x samples

  float sample(int x, int z) const {
    x = std::clamp(x, 0, resolution - 1);
    z = std::clamp(z, 0, resolution - 1);
    return heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(resolution) +
                   static_cast<std::size_t>(x)];
  }
  // Height in world units at a local (x, z) position, bilinear between samples.
  float heightAt(float localX, float localZ) const {
    if (resolution < 2 || heights.empty()) return 0.0f;
    const float fx = std::clamp(localX / size.x, 0.0f, 1.0f) * static_cast<float>(resolution - 1);
    const float fz = std::clamp(localZ / size.z, 0.0f, 1.0f) * static_cast<float>(resolution - 1);
    const int x0 = static_cast<int>(std::floor(fx)), z0 = static_cast<int>(std::floor(fz));
    const float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
    const float a = sample(x0, z0) + (sample(x0 + 1, z0) - sample(x0, z0)) * tx;
    const float b = sample(x0, z0 + 1) + (sample(x0 + 1, z0 + 1) - sample(x0, z0 + 1)) * tx;
    return (a + (b - a) * tz) * size.y;
  }
};

}  // namespace engine
