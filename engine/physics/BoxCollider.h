#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, both in the object's local space.
class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  std::unique_ptr<bullet::ColliderShape> buildShape(const glm::vec3& lossyScale) const override;
  ShapeKey shapeKey() const override;
};

}  // namespace engine
