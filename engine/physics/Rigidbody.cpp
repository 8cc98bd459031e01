#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

using bullet::toBt;
using bullet::toGlm;

Rigidbody::~Rigidbody() {
  if (world_) world_->impl_->removeBody(*this);
}

void Rigidbody::OnEnable() {
  scene().system<PhysicsWorld>().impl_->addBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->impl_->removeBody(*this);
}

glm::vec3 Rigidbody::velocity() const {
  if (!entry_ || isKinematic) return glm::vec3(0.0f);
  return toGlm(entry_->rb->getLinearVelocity());
}

void Rigidbody::setVelocity(const glm::vec3& v) {
  if (!entry_ || isKinematic) return;
  entry_->rb->setLinearVelocity(toBt(v));
  entry_->rb->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (!entry_ || isKinematic) return glm::vec3(0.0f);
  return toGlm(entry_->rb->getAngularVelocity());
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
  if (!entry_ || isKinematic) return;
  entry_->rb->setAngularVelocity(toBt(w));
  entry_->rb->activate(true);
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  // The field may have changed since the last sync; a body about to turn kinematic takes no push.
  if (!entry_ || isKinematic || entry_->applied.kinematic) return;
  btRigidBody& rb = *entry_->rb;
  // The field as it stands now: a mass set this frame is in the simulation before the next step.
  const float m = mass > 0.0f && std::isfinite(mass) ? mass : 1e-4f;
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(toBt(force));
      break;
    case ForceMode::Acceleration:
      rb.applyCentralForce(toBt(force * m));
      break;
    case ForceMode::Impulse:
      rb.setLinearVelocity(rb.getLinearVelocity() + toBt(force / m));
      break;
    case ForceMode::VelocityChange:
      rb.setLinearVelocity(rb.getLinearVelocity() + toBt(force));
      break;
  }
  rb.activate(true);
}

bool Rigidbody::isSleeping() const {
  // Kinematic bodies rest inside the world while still, which is none of the caller's business.
  return entry_ && !entry_->applied.kinematic && !entry_->rb->isActive();
}

void Rigidbody::wakeUp() {
  if (entry_) entry_->rb->activate(true);
}

}  // namespace engine
