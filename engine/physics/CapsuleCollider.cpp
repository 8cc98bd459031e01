/*
 * Builds a Bullet capsule for the chosen axis from the scaled radius and height, and gives the
 * values whose change calls for a rebuild.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/ColliderShape.h"
#include "engine/physics/bullet/Convert.h"

namespace engine {

std::unique_ptr<bullet::ColliderShape> CapsuleCollider::buildShape(const glm::vec3& lossyScale) const {
  const glm::vec3 a = glm::abs(lossyScale);
  const int axis = static_cast<int>(direction);
  // The larger of the two scales across the axis keeps the section round. Along Y at scale (2, 3,
  // 1), radius 0.5 becomes 1 and height 2 becomes 6, which leaves 4 between the cap centres.
  const float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
  const float r = std::max(std::abs(radius) * across, 1e-4f);
  // Bullet's height is between the cap centres; ours is end to end.
  const float straight = std::max(std::abs(height) * a[axis] - 2.0f * r, 0.0f);
  auto s = std::make_unique<bullet::ColliderShape>();
  // A height below the diameter gives a straight part of 0, so the capsule becomes a sphere.
  if (axis == 0)
    s->shape = std::make_unique<btCapsuleShapeX>(r, straight);
  else if (axis == 1)
    s->shape = std::make_unique<btCapsuleShape>(r, straight);
  else
    s->shape = std::make_unique<btCapsuleShapeZ>(r, straight);
  s->offset.setOrigin(bullet::toBt(center * lossyScale));
  s->innerRadius = r;
  return s;
}

ShapeKey CapsuleCollider::shapeKey() const {
  return ShapeKey{{center.x, center.y, center.z, radius, height, static_cast<float>(direction)}};
}

}  // namespace engine
