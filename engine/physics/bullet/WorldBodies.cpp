#include "engine/physics/bullet/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/Poses.h"

namespace engine {

using bullet::BodyEntry;
using bullet::BodySettings;
using bullet::ColliderEntry;
using bullet::objectPose;
using bullet::toGlm;

namespace {

constexpr float kMinimumMass = 1e-4f;

int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// Bullet damps by a fraction per second; drag slows by drag × dt per step.
float dampingFor(float drag, float step) {
  if (!(drag > 0.0f)) return 0.0f;
  const float perStep = std::max(0.0f, 1.0f - drag * step);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

}  // namespace

BodySettings PhysicsWorld::Impl::settingsOf(const Rigidbody& r) const {
  BodySettings s;
  s.mass = r.mass;
  if (!(s.mass > 0.0f) || !std::isfinite(s.mass)) s.mass = kMinimumMass;
  s.kinematic = r.isKinematic;
  s.gravity = r.useGravity;
  s.drag = r.drag;
  s.angularDrag = r.angularDrag;
  return s;
}

void PhysicsWorld::Impl::addBody(Rigidbody& r) {
  if (r.entry_) return;
  auto owned = std::make_unique<BodyEntry>();
  BodyEntry& b = *owned;
  b.owner = &r;
  b.gameObject = &r.gameObject();
  b.transform = &r.transform();
  b.actor.body = &b;
  b.layer = r.gameObject().layer();
  b.compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get(), btVector3(0, 0, 0));
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserPointer(&b.actor);
  if (!(r.mass > 0.0f) || !std::isfinite(r.mass))
    log::warn("Rigidbody on '" + r.gameObject().path() + "': mass " + std::to_string(r.mass) +
              " is not a positive number; simulating it with a mass of 0.0001");
  bodies_.push_back(std::move(owned));
  newBodies_.push_back(&b);
  r.entry_ = &b;
  r.world_ = &owner_;

  // Colliders already in the world that now belong to this body move over to it, in the world's order.
  // Only colliders on its object and below it can.
  std::vector<ColliderEntry*> mine;
  collectColliders(r.transform(), mine);
  std::sort(mine.begin(), mine.end(),
            [](const ColliderEntry* x, const ColliderEntry* y) { return x->order < y->order; });
  for (ColliderEntry* e : mine) {
    if (e->body == &b || nearestBody(*e->owner) != &b) continue;
    unplace(*e);
    place(*e, &b);
  }
  rebuildBody(b);
  addToDynamics(b);
  ++bodiesEpoch_;
}

void PhysicsWorld::Impl::collectColliders(const Transform& t, std::vector<ColliderEntry*>& out) const {
  for (Collider* c : t.gameObject().componentsOf<Collider>())
    if (c->entry_ && c->world_ == &owner_) out.push_back(c->entry_);
  for (const Transform* child : t.children()) collectColliders(*child, out);
}

void PhysicsWorld::Impl::removeBody(Rigidbody& r) {
  BodyEntry* b = r.entry_;
  if (!b) return;
  disconnectJointsOf(*b);
  removeFromDynamics(*b);
  r.entry_ = nullptr;
  r.world_ = nullptr;
  std::erase(newBodies_, b);
  // Its colliders stay in the world: with the next body up, or static.
  std::vector<ColliderEntry*> mine = b->parts;
  mine.insert(mine.end(), b->riders.begin(), b->riders.end());
  b->parts.clear();
  b->riders.clear();
  for (ColliderEntry* e : mine) {
    if (e->object) {
      dynamics_->removeCollisionObject(e->object.get());
      e->object.reset();
    }
    e->body = nullptr;
    place(*e, nearestBody(*e->owner));
  }
  std::erase_if(bodies_, [b](const std::unique_ptr<BodyEntry>& p) { return p.get() == b; });
  ++bodiesEpoch_;
}

void PhysicsWorld::Impl::addToDynamics(BodyEntry& b) {
  if (b.rb->getBroadphaseHandle()) return;
  dynamics_->addRigidBody(b.rb.get(), -1, -1);
  // Adding resets the gravity of bodies that use it; the others keep none.
  if (!b.applied.gravity || b.applied.kinematic) b.rb->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::removeFromDynamics(BodyEntry& b) {
  if (b.rb->getBroadphaseHandle()) dynamics_->removeRigidBody(b.rb.get());
}

void PhysicsWorld::Impl::rebuildBody(BodyEntry& b) {
  const bool wasIn = b.rb->getBroadphaseHandle() != nullptr;
  disconnectJointsOf(b);
  if (wasIn) removeFromDynamics(b);

  std::unique_ptr<btCompoundShape> old = std::move(b.compound);
  btCollisionShape* shape;
  if (b.parts.size() == 1) {
    // One part: its own (convex) shape, so fast bodies get swept collision.
    shape = b.parts.front()->shape->shape.get();
    b.comLocal = b.parts.front()->partLocal;
  } else {
    b.compound = std::make_unique<btCompoundShape>();
    for (ColliderEntry* p : b.parts) b.compound->addChildShape(p->partLocal, p->shape->shape.get());
    shape = b.compound.get();
    b.comLocal = btTransform::getIdentity();
  }
  b.rb->setCollisionShape(shape);
  b.rb->setCenterOfMassTransform(objectPose(b.owner->gameObject()) * b.comLocal);
  b.kinematicPose = b.rb->getWorldTransform();
  b.poseStamp = 0;
  b.placeRiders = true;
  b.written = false;
  const Transform& t = b.owner->transform();
  b.writtenPosition = t.localPosition();
  b.writtenRotation = t.localRotation();
  b.writtenParent = t.parent();
  applySettings(b, settingsOf(*b.owner));
  if (wasIn) addToDynamics(b);
  old.reset();
}

void PhysicsWorld::Impl::applySettings(BodyEntry& b, const BodySettings& s) {
  btRigidBody& rb = *b.rb;
  const float step = owner_.fixedTimeStep();
  int flags = rb.getCollisionFlags();
  if (s.kinematic) {
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.forceActivationState(DISABLE_DEACTIVATION);
    b.stillSteps = 0;
    b.poseStamp = 0;
  } else {
    btVector3 inertia(0, 0, 0);
    rb.getCollisionShape()->calculateLocalInertia(s.mass, inertia);
    rb.setCollisionFlags(flags &
                         ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    rb.setMassProps(s.mass, inertia);
    if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    rb.activate(true);
  }
  if (s.gravity && !s.kinematic) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(dynamics_->getGravity());
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  rb.setDamping(dampingFor(s.drag, step), dampingFor(s.angularDrag, step));
  const float inner = b.parts.size() == 1 ? b.parts.front()->shape->innerRadius : 0.0f;
  if (inner > 0.0f && !s.kinematic) {
    rb.setCcdMotionThreshold(inner);
    rb.setCcdSweptSphereRadius(inner * 0.9f);
  } else {
    rb.setCcdMotionThreshold(0.0f);
    rb.setCcdSweptSphereRadius(0.0f);
  }
  rb.updateInertiaTensor();
  b.applied = s;
}

void PhysicsWorld::Impl::syncBody(BodyEntry& b) {
  Rigidbody& r = *b.owner;
  const BodySettings s = settingsOf(r);
  const int layer = b.gameObject->layer();
  if (!(s == b.applied)) {
    // Kinematic and mass changes need the body out of the world and back for Bullet to see them.
    removeFromDynamics(b);
    applySettings(b, s);
    b.layer = layer;
    addToDynamics(b);
  } else if (layer != b.layer) {
    b.layer = layer;
    dynamics_->refreshBroadphaseProxy(b.rb.get());
    if (b.applied.kinematic) wakeKinematic(b);
  }

  const Transform& t = *b.transform;
  bool moved = false;
  if (b.applied.kinematic) {
    // Its world pose, since it follows its parents too (a kinematic limb under a moving figure), looked at
    // only when the transform or one above it changed. Only the pose: Bullet derives the kinematic velocity
    // from where it was.
    const std::uint64_t stamp = t.changeStamp();
    if (stamp != b.poseStamp) {
      const btTransform target = objectPose(*b.gameObject) * b.comLocal;
      if (!(target == b.kinematicPose)) {
        b.rb->setWorldTransform(target);
        // It is awake from here on, so a step's own pass brings its bounds up to date.
        if (!stepping_) dynamics_->updateSingleAabb(b.rb.get());
        b.kinematicPose = target;
        moved = true;
      }
      b.poseStamp = stamp;
      b.writtenPosition = t.localPosition();
      b.writtenRotation = t.localRotation();
      b.writtenParent = t.parent();
    } else {
      // Nothing moved, so the local values are the ones taken last time too.
      verifySync(b);
    }
    if (moved) {
      wakeKinematic(b);
    } else if (stepping_ && b.stillSteps < 2 && ++b.stillSteps == 2 &&
               b.rb->getActivationState() == DISABLE_DEACTIVATION) {
      // Still for a whole step, so Bullet has brought its velocity to zero: it sleeps until it moves.
      b.rb->forceActivationState(ISLAND_SLEEPING);
    }
    // Moved in this step or the last: the step works out its velocity (the one after a move, zero).
    if (stepping_ && b.stillSteps < 2) dynamics_->kinematicMoving.push_back(b.rb.get());
  } else if (t.localPosition() != b.writtenPosition || t.localRotation() != b.writtenRotation ||
             t.parent() != b.writtenParent) {
    // Scene code moved a dynamic body: it jumps there and keeps its velocity.
    b.rb->setCenterOfMassTransform(objectPose(*b.gameObject) * b.comLocal);
    b.rb->activate(true);
    if (!stepping_) dynamics_->updateSingleAabb(b.rb.get());
    moved = true;
  }
  if (!b.applied.kinematic) {
    b.writtenPosition = t.localPosition();
    b.writtenRotation = t.localRotation();
    b.writtenParent = t.parent();
  }
  if (moved || b.placeRiders) {
    for (ColliderEntry* e : b.riders) placeRider(*e);
    b.placeRiders = false;
  }
}

void PhysicsWorld::Impl::wakeKinematic(BodyEntry& b) {
  // A move between steps is the next step's to work out.
  b.stillSteps = stepping_ ? 0 : -1;
  if (b.rb->getActivationState() != DISABLE_DEACTIVATION) b.rb->forceActivationState(DISABLE_DEACTIVATION);
}

#ifdef VORLAITH_VERIFY_CACHES
void PhysicsWorld::Impl::verifySync(const BodyEntry& b) const {
  // Nothing moved: a fresh look finds a kinematic body where it was put.
  const Transform& t = *b.transform;
  if (!(objectPose(*b.gameObject) * b.comLocal == b.kinematicPose) ||
      t.localPosition() != b.writtenPosition || t.localRotation() != b.writtenRotation ||
      t.parent() != b.writtenParent)
    cacheMismatch("kinematic body pose", typeid(*b.owner));
}
#else
void PhysicsWorld::Impl::verifySync(const BodyEntry&) const {}
#endif

bool PhysicsWorld::Impl::anyAwake() const {
  for (const auto& b : bodies_)
    if (!b->applied.kinematic && b->rb->getBroadphaseHandle() && b->rb->isActive()) return true;
  return false;
}

void PhysicsWorld::Impl::writeBack() {
  writeOrder_.clear();
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    BodyEntry& b = *bodies_[i];
    if (b.applied.kinematic) continue;
    // A sleeping body did not move; its transform holds its pose unless something above it moved.
    const Transform& t = b.owner->transform();
    if (b.written && !b.rb->isActive() && t.parent() == b.writtenParent &&
        (!t.parent() || t.parent()->changeStamp() == b.parentStamp))
      continue;
    writeOrder_.emplace_back(depthOf(t), static_cast<int>(i));
  }
  // Parents first, so a child's world pose is set against its parent's new one; else in the world's order.
  std::sort(writeOrder_.begin(), writeOrder_.end());
  for (const auto& [depth, index] : writeOrder_) {
    BodyEntry* b = bodies_[static_cast<std::size_t>(index)].get();
    Transform& t = b->owner->transform();
    const btTransform bodyPose = b->rb->getWorldTransform() * b->comLocal.inverse();
    t.setPosition(toGlm(bodyPose.getOrigin()));
    t.setRotation(toGlm(bodyPose.getRotation()));
    b->writtenPosition = t.localPosition();
    b->writtenRotation = t.localRotation();
    b->writtenParent = t.parent();
    b->parentStamp = t.parent() ? t.parent()->changeStamp() : 0;
    b->written = true;
    dynamics_->updateSingleAabb(b->rb.get());
    for (ColliderEntry* e : b->riders) placeRider(*e);
  }
}

}  // namespace engine
