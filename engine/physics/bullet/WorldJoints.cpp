#include "engine/physics/bullet/PhysicsWorldImpl.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"

namespace engine {

using bullet::BodyEntry;
using bullet::JointEntry;
using bullet::toBt;

void PhysicsWorld::Impl::addJoint(ConeTwistJoint& j) {
  if (j.entry_) return;
  auto owned = std::make_unique<JointEntry>();
  owned->owner = &j;
  j.entry_ = owned.get();
  j.world_ = &owner_;
  // Connected at the next sync, once the fields set after adding it are in.
  joints_.push_back(std::move(owned));
}

void PhysicsWorld::Impl::removeJoint(ConeTwistJoint& j) {
  JointEntry* e = j.entry_;
  if (!e) return;
  disconnect(*e);
  j.entry_ = nullptr;
  j.world_ = nullptr;
  std::erase_if(joints_, [e](const std::unique_ptr<JointEntry>& p) { return p.get() == e; });
}

void PhysicsWorld::Impl::tryConnect(JointEntry& j) {
  const ConeTwistJoint& joint = *j.owner;
  const glm::vec3 limits(joint.swingSpan1, joint.swingSpan2, joint.twistSpan);
  // A connection stands while no body joined or left the world and its fields stay as they were.
  if (j.constraint && j.bodiesSeen == bodiesEpoch_ && j.connectedSeen == joint.connectedBody.rawPointer() &&
      j.limitsSeen == limits) {
    verifyConnection(j);
    return;
  }
  j.bodiesSeen = bodiesEpoch_;
  j.connectedSeen = joint.connectedBody.rawPointer();
  j.limitsSeen = limits;
  Rigidbody* own = joint.gameObject().getComponent<Rigidbody>();
  BodyEntry* a = own ? own->entry_ : nullptr;
  Rigidbody* other = joint.connectedBody.get();
  BodyEntry* b = other ? other->entry_ : nullptr;
  // A connected body that was destroyed leaves the joint loose rather than pinned to the world.
  const bool lostBody = joint.connectedBody.rawPointer() && !other;
  if (j.constraint) {
    if (j.a == a && j.b == b) {
      j.constraint->setLimit(glm::radians(joint.swingSpan2), glm::radians(joint.swingSpan1),
                             glm::radians(joint.twistSpan));
      return;
    }
    disconnect(j);
  }
  if (!a || lostBody || (other && !b) || a == b) return;

  const Transform& t = joint.transform();
  const glm::vec3 anchor = t.transformPoint(joint.anchor);
  const glm::quat rot = t.rotation();
  glm::vec3 x = rot * joint.axis;
  x = glm::length(x) > 0.0f ? glm::normalize(x) : glm::vec3(1, 0, 0);
  glm::vec3 y = rot * joint.swingAxis;
  y -= x * glm::dot(x, y);
  if (glm::length(y) < 1e-6f)
    y = glm::cross(std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), x);
  y = glm::normalize(y);
  const glm::vec3 z = glm::cross(x, y);
  const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  const btTransform frame(basis, toBt(anchor));

  const btTransform inA = a->rb->getWorldTransform().inverse() * frame;
  if (b) {
    const btTransform inB = b->rb->getWorldTransform().inverse() * frame;
    j.constraint = std::make_unique<btConeTwistConstraint>(*a->rb, *b->rb, inA, inB);
  } else {
    // Bullet's one-body form would hold the frame at the world's origin; its fixed body holds it where it is.
    j.constraint =
        std::make_unique<btConeTwistConstraint>(*a->rb, btTypedConstraint::getFixedBody(), inA, frame);
  }
  // Bullet limits its frame's Y axis with the second span and Z with the first.
  j.constraint->setLimit(glm::radians(joint.swingSpan2), glm::radians(joint.swingSpan1),
                         glm::radians(joint.twistSpan));
  dynamics_->addConstraint(j.constraint.get(), true);
  j.a = a;
  j.b = b;
  a->rb->activate(true);
  if (b) b->rb->activate(true);
}

#ifdef VORLAITH_VERIFY_CACHES
void PhysicsWorld::Impl::verifyConnection(const JointEntry& j) const {
  // The bodies a fresh look finds are the ones connected.
  const ConeTwistJoint& joint = *j.owner;
  const Rigidbody* own = joint.gameObject().getComponent<Rigidbody>();
  const Rigidbody* other = joint.connectedBody.get();
  if ((own ? own->entry_ : nullptr) != j.a || (other ? other->entry_ : nullptr) != j.b)
    cacheMismatch("joint bodies", typeid(joint));
}
#else
void PhysicsWorld::Impl::verifyConnection(const JointEntry&) const {}
#endif

void PhysicsWorld::Impl::disconnect(JointEntry& j) {
  if (!j.constraint) return;
  dynamics_->removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.a = nullptr;
  j.b = nullptr;
}

void PhysicsWorld::Impl::disconnectJointsOf(const BodyEntry& b) {
  for (auto& j : joints_)
    if (j->a == &b || j->b == &b) disconnect(*j);
}

int PhysicsWorld::Impl::connectedJointCount() const {
  return static_cast<int>(
      std::count_if(joints_.begin(), joints_.end(), [](const auto& j) { return j->constraint != nullptr; }));
}

}  // namespace engine
