#include "engine/render/TerrainRenderer.h"

namespace engine {

void TerrainRenderer::refreshMesh() const {
  if (terrainData == built_ && (mesh_ || !terrainData)) return;
  built_ = terrainData;
  mesh_ = terrainData ? std::make_shared<const Mesh>(Mesh::terrain(*terrainData)) : nullptr;
}

}  // namespace engine
