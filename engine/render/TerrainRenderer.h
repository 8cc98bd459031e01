#pragma once

#include "engine/core/TerrainData.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// A mesh renderer whose mesh is the heightfield's (the data the terrain collider uses), laid out as the
// collider lays it: the object's position is the corner at sample (0, 0), samples run along +X and +Z.
// The data must outlive the renderer; call rebuild() after changing its heights.
class TerrainRenderer : public MeshRenderer {
 public:
  const TerrainData* terrainData = nullptr;

  void rebuild() { built_ = nullptr; }

 protected:
  void refreshMesh() const override;

 private:
  mutable const TerrainData* built_ = nullptr;
};

}  // namespace engine
