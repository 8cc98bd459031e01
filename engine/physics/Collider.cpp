/*
 * Adds the collider to its scene's physics world on enable and takes it out on disable or
 * destruction, with world_ telling whether there is anything to remove.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

Collider::~Collider() {
  if (world_) world_->impl_->removeCollider(*this);
}

void Collider::OnEnable() {
  scene().system<PhysicsWorld>().impl_->addCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->impl_->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // A static collider can have an entry without a body, so both are checked.
  return entry_ && entry_->body ? entry_->body->owner : nullptr;
}

std::optional<Bounds> Collider::bounds() const {
  if (!world_ || !entry_) return std::nullopt;
  return world_->impl_->colliderBounds(*entry_);
}

}  // namespace engine
