/*
 * Builds a Bullet box from the scaled size and gives the values whose change calls for a rebuild.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

#include "engine/physics/bullet/ColliderShape.h"
#include "engine/physics/bullet/Convert.h"

namespace engine {

std::unique_ptr<bullet::ColliderShape> BoxCollider::buildShape(const glm::vec3& lossyScale) const {
  // The absolute value keeps mirrored scales valid: size 1 at scale -2 gives half extent 1. The
  // floor stops a zero size from making a flat box.
  const glm::vec3 half = glm::max(glm::abs(size * lossyScale) * 0.5f, glm::vec3(1e-4f));
  auto s = std::make_unique<bullet::ColliderShape>();
  auto box = std::make_unique<btBoxShape>(bullet::toBt(half));
  // Bullet keeps its margin inside the box; thin boxes need a thinner one.
  const float smallest = std::min({half.x, half.y, half.z});
  box->setMargin(std::min(box->getMargin(), smallest * 0.2f));
  s->shape = std::move(box);
  // The signed scale is kept here, so mirroring moves an off-centre box to the other side.
  s->offset.setOrigin(bullet::toBt(center * lossyScale));
  s->innerRadius = smallest;
  return s;
}

ShapeKey BoxCollider::shapeKey() const {
  return ShapeKey{{center.x, center.y, center.z, size.x, size.y, size.z}};
}

}  // namespace engine
