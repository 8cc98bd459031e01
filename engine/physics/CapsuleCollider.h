#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along one local axis; `height` is end to end, caps included.
class CapsuleCollider : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  Axis direction = Axis::Y;

  std::unique_ptr<bullet::ColliderShape> buildShape(const glm::vec3& lossyScale) const override;
  ShapeKey shapeKey() const override;
};

}  // namespace engine
