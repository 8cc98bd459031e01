#pragma once

#include "engine/core/TerrainData.h"
#include "engine/physics/Collider.h"

namespace engine {

// A heightfield from terrain data. The object's position is the terrain's corner at sample (0, 0); samples
// run along +X and +Z. Always static. The terrain data must outlive the collider's time in the world.
class TerrainCollider : public Collider {
 public:
  TerrainData* terrainData = nullptr;

  std::unique_ptr<bullet::ColliderShape> buildShape(const glm::vec3& lossyScale) const override;
  ShapeKey shapeKey() const override;
  bool staticOnly() const override { return true; }
};

}  // namespace engine
