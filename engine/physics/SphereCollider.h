#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;

  std::unique_ptr<bullet::ColliderShape> buildShape(const glm::vec3& lossyScale) const override;
  ShapeKey shapeKey() const override;
};

}  // namespace engine
