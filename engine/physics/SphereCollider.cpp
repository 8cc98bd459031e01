/*
 * Turns a sphere collider's fields and its object's scale into a Bullet sphere and an offset.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/ColliderShape.h"
#include "engine/physics/bullet/Convert.h"

namespace engine {

std::unique_ptr<bullet::ColliderShape> SphereCollider::buildShape(const glm::vec3& lossyScale) const {
  const glm::vec3 a = glm::abs(lossyScale);
  // Scale (1, -3, 2) with radius 0.5 gives 1.5; the lower bound keeps a zero radius or scale from
  // collapsing the sphere.
  const float r = std::max(std::abs(radius) * std::max({a.x, a.y, a.z}), 1e-4f);
  auto s = std::make_unique<bullet::ColliderShape>();
  s->shape = std::make_unique<btSphereShape>(r);
  s->offset.setOrigin(bullet::toBt(center * lossyScale));
  s->innerRadius = r;
  return s;
}

ShapeKey SphereCollider::shapeKey() const {
  return ShapeKey{{center.x, center.y, center.z, radius}};
}

}  // namespace engine
