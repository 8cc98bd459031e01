/*
 * Adds the joint to its scene's physics world on enable and removes it on disable or destruction,
 * provided world_ is set.
 */
#include "engine/physics/ConeTwistJoint.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

ConeTwistJoint::~ConeTwistJoint() {
  if (world_) world_->impl_->removeJoint(*this);
}

void ConeTwistJoint::OnEnable() {
  scene().system<PhysicsWorld>().impl_->addJoint(*this);
}

void ConeTwistJoint::OnDisable() {
  if (world_) world_->impl_->removeJoint(*this);
}

bool ConeTwistJoint::connected() const {
  // An entry alone is not enough; the joint acts only once a constraint exists.
  return entry_ && entry_->constraint != nullptr;
}

}  // namespace engine
