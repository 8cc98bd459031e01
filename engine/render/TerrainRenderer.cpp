#include "engine/render/TerrainRenderer.h"

namespace engine {

void TerrainRenderer::setTerrainData(std::shared_ptr<const TerrainData> data) {
  data_ = std::move(data);
  setMesh(data_ ? std::make_shared<const Mesh>(Mesh::terrain(*data_)) : nullptr);
}

}  // namespace engine
