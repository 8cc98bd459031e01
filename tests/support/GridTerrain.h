#pragma once

#include <glm/glm.hpp>

#include "engine/core/TerrainData.h"

// A heightfield of resolution × resolution samples over `size`, each sample height(x, z) at its grid point.
template <class Height>
engine::TerrainData gridTerrain(int resolution, glm::vec3 size, Height height) {
  engine::TerrainData data;
  data.resolution = resolution;
  data.size = size;
  for (int z = 0; z < resolution; ++z)
    for (int x = 0; x < resolution; ++x)
      data.heights.push_back(height(static_cast<float>(x), static_cast<float>(z)));
  return data;
}
