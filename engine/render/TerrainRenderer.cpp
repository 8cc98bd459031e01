/*
 * Builds the heightfield's mesh when the data pointer differs from the one last built, which
 * rebuild() forces by forgetting it.
 */
#include "engine/render/TerrainRenderer.h"

#include "engine/render/RenderAssets.h"

namespace engine {

void TerrainRenderer::refreshMesh() const {
  if (terrainData == built_ && (mesh_ || !terrainData)) return;
  built_ = terrainData;
  mesh_ = terrainData ? std::make_shared<const Mesh>(Mesh::terrain(*terrainData)) : nullptr;
  if (mesh_) RenderAssets::madeMesh(mesh_);
}

}  // namespace engine
