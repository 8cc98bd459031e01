#pragma once

#include <memory>

#include "engine/core/TerrainData.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// A mesh renderer whose mesh is built from a heightfield (the same data the terrain collider uses).
class TerrainRenderer : public MeshRenderer {
 public:
  const std::shared_ptr<const TerrainData>& terrainData() const { return data_; }
  // Builds the mesh at once; call again after changing the heights.
  void setTerrainData(std::shared_ptr<const TerrainData> data);

 private:
  std::shared_ptr<const TerrainData> data_;
};

}  // namespace engine
