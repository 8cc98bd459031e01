#include "engine/physics/bullet/PhysicsWorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"

namespace engine {

using bullet::Actor;
using bullet::BodyEntry;
using bullet::BodySettings;
using bullet::ColliderEntry;
using bullet::JointEntry;
using bullet::pose;
using bullet::toBt;
using bullet::toGlm;

namespace {

constexpr float kMinimumMass = 1e-4f;

btTransform objectPose(const GameObject& o) {
  const Transform& t = o.transform();
  return pose(t.position(), t.rotation());
}

btTransform colliderPose(const ColliderEntry& e) {
  return objectPose(e.owner->gameObject()) * e.shape->offset;
}

const Actor* actorOf(const btCollisionObject* o) {
  return o ? static_cast<const Actor*>(o->getUserPointer()) : nullptr;
}

BodyEntry* bodyOf(const Actor& a) {
  return a.body ? a.body : (a.collider ? a.collider->body : nullptr);
}

int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// The collider that a contact point on this object belongs to: for a body with several parts, the compound
// child index Bullet records.
ColliderEntry* colliderAt(const btCollisionObject* o, int index) {
  const Actor* a = actorOf(o);
  if (!a) return nullptr;
  if (a->collider) return a->collider;
  const auto& parts = a->body->parts;
  if (parts.empty()) return nullptr;
  if (parts.size() == 1 || index < 0 || index >= static_cast<int>(parts.size())) return parts.front();
  return parts[static_cast<std::size_t>(index)];
}

// Bullet damps by a fraction per second; drag slows by drag × dt per step.
float dampingFor(float drag, float step) {
  if (!(drag > 0.0f)) return 0.0f;
  const float perStep = std::max(0.0f, 1.0f - drag * step);
  return std::clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

}  // namespace

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                             btBroadphaseProxy* p1) const {
  const Actor* a = actorOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const Actor* b = actorOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  return a && b && impl_.mayTouch(*a, *b);
}

PhysicsWorld::Impl::Impl(PhysicsWorld& owner)
    : owner_(owner),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get())),
      filter_(*this),
      queries_(std::make_unique<bullet::WorldQueries>(*dynamics_, *broadphase_)) {
  matrix_.fill(0xFFFFFFFFu);
  dynamics_->setGravity(toBt(PhysicsWorld::defaultGravity()));
  dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
}

PhysicsWorld::Impl::~Impl() {
  // Whatever is still in the world when its scene goes simply drops out; its components keep no pointer here.
  for (auto& j : joints_) {
    disconnect(*j);
    j->owner->entry_ = nullptr;
    j->owner->world_ = nullptr;
  }
  for (auto& b : bodies_) {
    removeFromDynamics(*b);
    b->owner->entry_ = nullptr;
    b->owner->world_ = nullptr;
  }
  for (auto& c : colliders_) {
    if (c->object) dynamics_->removeCollisionObject(c->object.get());
    c->owner->entry_ = nullptr;
    c->owner->world_ = nullptr;
  }
  joints_.clear();
  bodies_.clear();
  colliders_.clear();
}

void PhysicsWorld::Impl::setGravity(const glm::vec3& g) {
  dynamics_->setGravity(toBt(g));
  for (auto& b : bodies_)
    if (b->applied.gravity && !b->applied.kinematic) {
      b->rb->setGravity(toBt(g));
      b->rb->activate(true);
    }
}

glm::vec3 PhysicsWorld::Impl::gravity() const {
  return toGlm(dynamics_->getGravity());
}

void PhysicsWorld::Impl::setLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  const bool before = layersCollide(a, b);
  if (collide) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
  if (before != collide) refreshAllProxies();
}

bool PhysicsWorld::Impl::layersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (matrix_[a] >> b) & 1u;
}

bool PhysicsWorld::Impl::mayTouch(const Actor& a, const Actor& b) const {
  const BodyEntry* ba = bodyOf(a);
  const BodyEntry* bb = bodyOf(b);
  if (!ba && !bb) return false;  // two static colliders
  if (ba == bb) return false;    // a body and the triggers riding on it
  const int la = a.collider ? a.collider->layer : a.body->layer;
  const int lb = b.collider ? b.collider->layer : b.body->layer;
  if (!layersCollide(la, lb)) return false;
  if ((a.collider && a.collider->trigger) || (b.collider && b.collider->trigger)) return true;
  return (ba && !ba->applied.kinematic) || (bb && !bb->applied.kinematic);
}

void PhysicsWorld::Impl::refreshAllProxies() {
  for (auto& c : colliders_)
    if (c->object) dynamics_->refreshBroadphaseProxy(c->object.get());
  for (auto& b : bodies_) dynamics_->refreshBroadphaseProxy(b->rb.get());
}

// --- colliders -------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::buildShape(ColliderEntry& e) {
  const Collider& c = *e.owner;
  e.scale = c.transform().lossyScale();
  e.key = c.shapeKey();
  e.trigger = c.isTrigger;
  e.layer = c.gameObject().layer();
  e.shape = c.buildShape(e.scale);
  e.toldNoShape = false;
}

void PhysicsWorld::Impl::addCollider(Collider& c) {
  if (c.entry_) return;
  auto owned = std::make_unique<ColliderEntry>();
  ColliderEntry& e = *owned;
  e.owner = &c;
  e.actor.collider = &e;
  buildShape(e);
  colliders_.push_back(std::move(owned));
  newColliders_.push_back(&e);
  c.entry_ = &e;
  c.world_ = &owner_;
  place(e, nearestBody(c));
}

void PhysicsWorld::Impl::removeCollider(Collider& c) {
  ColliderEntry* e = c.entry_;
  if (!e) return;
  unplace(*e);
  forgetPairs(c.instanceId());
  std::erase(newColliders_, e);
  c.entry_ = nullptr;
  c.world_ = nullptr;
  std::erase_if(colliders_, [e](const std::unique_ptr<ColliderEntry>& p) { return p.get() == e; });
}

BodyEntry* PhysicsWorld::Impl::nearestBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* r = dynamic_cast<Rigidbody*>(comp.get()); r && r->entry_) {
        if (!c.staticOnly()) return r->entry_;
        if (!r->entry_->applied.kinematic)
          log::warn(shortTypeName(typeid(c)) + " on '" + c.gameObject().path() +
                    "' stays static under the Rigidbody on '" + r->gameObject().path() +
                    "'; only box, sphere and capsule colliders move with a body");
        return nullptr;
      }
  return nullptr;
}

void PhysicsWorld::Impl::place(ColliderEntry& e, BodyEntry* body) {
  e.body = nullptr;
  if (!e.shape || !e.shape->shape) return;
  if (!body) {
    addOwnObject(e, false);
    return;
  }
  e.body = body;
  e.partLocal = objectPose(body->owner->gameObject()).inverse() * colliderPose(e);
  if (e.trigger) {
    addOwnObject(e, true);
    body->riders.push_back(&e);
  } else {
    body->parts.push_back(&e);
    rebuildBody(*body);
  }
}

void PhysicsWorld::Impl::unplace(ColliderEntry& e) {
  if (e.object) {
    dynamics_->removeCollisionObject(e.object.get());
    e.object.reset();
  }
  if (BodyEntry* b = e.body) {
    e.body = nullptr;
    std::erase(b->riders, &e);
    if (std::find(b->parts.begin(), b->parts.end(), &e) != b->parts.end()) {
      std::erase(b->parts, &e);
      rebuildBody(*b);
    }
  }
}

void PhysicsWorld::Impl::addOwnObject(ColliderEntry& e, bool rider) {
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(e.shape->shape.get());
  obj->setUserPointer(&e.actor);
  int flags = obj->getCollisionFlags();
  if (rider) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    obj->setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  }
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  e.object = std::move(obj);
  if (rider) {
    placeRider(e);
  } else {
    e.object->setWorldTransform(colliderPose(e));
    e.placedFrom = e.owner->transform().localToWorldMatrix();
  }
  // Every object sees every other at the group/mask level; PairFilter decides.
  dynamics_->addCollisionObject(e.object.get(), -1, -1);
}

void PhysicsWorld::Impl::placeRider(ColliderEntry& e) {
  const BodyEntry& b = *e.body;
  const btTransform bodyPose = b.rb->getWorldTransform() * b.comLocal.inverse();
  e.object->setWorldTransform(bodyPose * e.partLocal);
  if (e.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(e.object.get());
}

std::optional<Bounds> PhysicsWorld::Impl::colliderBounds(const ColliderEntry& e) const {
  if (!e.shape || !e.shape->shape) return std::nullopt;
  btTransform where;
  if (e.object) {
    where = e.object->getWorldTransform();
  } else if (e.body) {
    where = e.body->rb->getWorldTransform() * e.body->comLocal.inverse() * e.partLocal;
  } else {
    return std::nullopt;
  }
  btVector3 lo, hi;
  e.shape->shape->getAabb(where, lo, hi);
  return Bounds{toGlm(lo), toGlm(hi)};
}

// --- bodies ----------------------------------------------------------------------------------------------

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

  // Colliders already in the world that now belong to this body move over to it.
  for (auto& c : colliders_) {
    ColliderEntry& e = *c;
    if (e.body == &b || nearestBody(*e.owner) != &b) continue;
    unplace(e);
    place(e, &b);
  }
  rebuildBody(b);
  addToDynamics(b);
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
  const int layer = r.gameObject().layer();
  if (!(s == b.applied)) {
    // Kinematic and mass changes need the body out of the world and back for Bullet to see them.
    removeFromDynamics(b);
    applySettings(b, s);
    b.layer = layer;
    addToDynamics(b);
  } else if (layer != b.layer) {
    b.layer = layer;
    dynamics_->refreshBroadphaseProxy(b.rb.get());
  }

  const Transform& t = r.transform();
  if (b.applied.kinematic) {
    // Its world pose, since it follows its parents too (a kinematic limb under a moving figure). Only the
    // pose: Bullet derives the kinematic velocity from where it was.
    const btTransform target = objectPose(r.gameObject()) * b.comLocal;
    if (!(target == b.kinematicPose)) {
      b.rb->setWorldTransform(target);
      dynamics_->updateSingleAabb(b.rb.get());
      b.kinematicPose = target;
    }
  } else if (t.localPosition() != b.writtenPosition || t.localRotation() != b.writtenRotation ||
             t.parent() != b.writtenParent) {
    // Scene code moved a dynamic body: it jumps there and keeps its velocity.
    b.rb->setCenterOfMassTransform(objectPose(r.gameObject()) * b.comLocal);
    b.rb->activate(true);
    dynamics_->updateSingleAabb(b.rb.get());
  }
  b.writtenPosition = t.localPosition();
  b.writtenRotation = t.localRotation();
  b.writtenParent = t.parent();
  for (ColliderEntry* e : b.riders) placeRider(*e);
}

void PhysicsWorld::Impl::writeBack() {
  std::vector<BodyEntry*> moving;
  for (auto& b : bodies_)
    if (!b->applied.kinematic) {
      b->depth = depthOf(b->owner->transform());
      moving.push_back(b.get());
    }
  // Parents first, so a child's world pose is set against its parent's new one.
  std::stable_sort(moving.begin(), moving.end(),
                   [](const BodyEntry* x, const BodyEntry* y) { return x->depth < y->depth; });
  for (BodyEntry* b : moving) {
    Transform& t = b->owner->transform();
    const btTransform bodyPose = b->rb->getWorldTransform() * b->comLocal.inverse();
    t.setPosition(toGlm(bodyPose.getOrigin()));
    t.setRotation(toGlm(bodyPose.getRotation()));
    b->writtenPosition = t.localPosition();
    b->writtenRotation = t.localRotation();
    b->writtenParent = t.parent();
    dynamics_->updateSingleAabb(b->rb.get());
    for (ColliderEntry* e : b->riders) placeRider(*e);
  }
}

// --- joints ----------------------------------------------------------------------------------------------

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
    j.constraint = std::make_unique<btConeTwistConstraint>(*a->rb, inA);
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

// --- stepping --------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::syncCollider(ColliderEntry& e) {
  const Collider& col = *e.owner;
  if (col.isTrigger != e.trigger || !(col.shapeKey() == e.key) || col.transform().lossyScale() != e.scale) {
    unplace(e);
    buildShape(e);
    place(e, nearestBody(col));
  }
  if ((!e.shape || !e.shape->shape) && !e.toldNoShape) {
    // Told once fields had their chance to be set, not at the moment the collider was added.
    log::warn(shortTypeName(typeid(col)) + " on '" + col.gameObject().path() +
              "' has no shape and touches nothing");
    e.toldNoShape = true;
  }
  const int layer = col.gameObject().layer();
  if (layer != e.layer) {
    e.layer = layer;
    if (e.object) dynamics_->refreshBroadphaseProxy(e.object.get());
  }
  if (e.object && !e.body) {
    const glm::mat4 m = col.transform().localToWorldMatrix();
    if (m != e.placedFrom) {
      e.object->setWorldTransform(colliderPose(e));
      e.placedFrom = m;
      dynamics_->updateSingleAabb(e.object.get());
    }
  }
}

void PhysicsWorld::Impl::sync() {
  newColliders_.clear();
  newBodies_.clear();
  for (auto& c : colliders_) syncCollider(*c);
  for (auto& b : bodies_) syncBody(*b);
  for (auto& j : joints_) tryConnect(*j);
}

void PhysicsWorld::Impl::settleNewcomers() {
  if (newColliders_.empty() && newBodies_.empty()) return;
  const std::vector<ColliderEntry*> colliders = std::move(newColliders_);
  const std::vector<BodyEntry*> bodies = std::move(newBodies_);
  newColliders_.clear();
  newBodies_.clear();
  for (ColliderEntry* e : colliders) syncCollider(*e);
  for (BodyEntry* b : bodies) syncBody(*b);
}

void PhysicsWorld::Impl::step(float seconds) {
  sync();
  for (auto& b : bodies_) b->velocityBeforeStep = toGlm(b->rb->getLinearVelocity());
  dynamics_->stepSimulation(seconds, 0, seconds);
  writeBack();
  dispatchContacts();
}

void PhysicsWorld::Impl::forgetPairs(int colliderId) {
  std::erase_if(touching_, [colliderId](const std::pair<int, int>& p) {
    return p.first == colliderId || p.second == colliderId;
  });
}

namespace {

struct Touch {
  ColliderEntry* first = nullptr;  // lower instance id
  ColliderEntry* second = nullptr;
  float closest = 0.0f;
  std::vector<ContactPoint> pointsForFirst;
};

struct Side {
  Ref<Collider> self;
  Ref<GameObject> bodyObject;  // the self side's body object, when not the collider's own
  Ref<Rigidbody> body;
  glm::vec3 velocity{0.0f};
};

struct Event {
  bool trigger = false;
  Side first, second;
  std::vector<ContactPoint> pointsForFirst;
};

Side sideOf(const ColliderEntry& e) {
  Side s;
  s.self = Ref<Collider>(e.owner);
  if (e.body) {
    Rigidbody* r = e.body->owner;
    s.body = Ref<Rigidbody>(r);
    if (!e.body->applied.kinematic) s.velocity = e.body->velocityBeforeStep;
    if (&r->gameObject() != &e.owner->gameObject()) s.bodyObject = Ref<GameObject>(&r->gameObject());
  }
  return s;
}

void deliver(const Side& self, const Side& other, bool trigger, const std::vector<ContactPoint>& points) {
  if (!self.self || !other.self) return;
  std::vector<GameObject*> targets{&self.self->gameObject()};
  if (self.bodyObject) targets.push_back(self.bodyObject.get());
  Collision collision;
  if (!trigger) {
    collision.collider = other.self.get();
    collision.rigidbody = other.body.get();
    collision.relativeVelocity = other.velocity - self.velocity;
    collision.contacts = points;
  }
  for (GameObject* o : targets) {
    std::vector<Ref<Component>> components;
    for (Component* c : o->getComponents<Component>()) components.emplace_back(c);
    for (const Ref<Component>& c : components) {
      if (!c || !other.self || o->destroying() || !o->activeInHierarchy()) continue;
      if (trigger)
        c->OnTriggerEnter(*other.self.get());
      else
        c->OnCollisionEnter(collision);
    }
  }
}

}  // namespace

void PhysicsWorld::Impl::dispatchContacts() {
  std::map<std::pair<int, int>, Touch> touches;
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      ColliderEntry* a = colliderAt(m->getBody0(), pt.m_index0);
      ColliderEntry* b = colliderAt(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      const int ia = a->owner->instanceId(), ib = b->owner->instanceId();
      const bool swapped = ib < ia;
      Touch& t = touches[swapped ? std::make_pair(ib, ia) : std::make_pair(ia, ib)];
      if (!t.first) {
        t.first = swapped ? b : a;
        t.second = swapped ? a : b;
        t.closest = pt.getDistance();
      }
      t.closest = std::min(t.closest, pt.getDistance());
      // Bullet's normal points from body 1 to body 0.
      const glm::vec3 normalOnA = toGlm(pt.m_normalWorldOnB);
      ContactPoint cp;
      cp.point = (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
      cp.normal = swapped ? -normalOnA : normalOnA;
      cp.separation = pt.getDistance();
      t.pointsForFirst.push_back(cp);
    }
  }

  std::vector<std::pair<int, int>> now;
  std::vector<Event> events;
  for (auto& [key, t] : touches) {
    const bool was = std::binary_search(touching_.begin(), touching_.end(), key);
    // A pair begins when the shapes meet and lasts while Bullet keeps its contact points.
    const bool begins = !was && t.closest <= 0.0f;
    if (was || begins) now.push_back(key);
    if (!begins) continue;
    const bool trigger = t.first->trigger || t.second->trigger;
    const bool moving = (t.first->body && !t.first->body->applied.kinematic) ||
                        (t.second->body && !t.second->body->applied.kinematic);
    if (!trigger && !moving) continue;
    Event ev;
    ev.trigger = trigger;
    ev.first = sideOf(*t.first);
    ev.second = sideOf(*t.second);
    ev.pointsForFirst = std::move(t.pointsForFirst);
    events.push_back(std::move(ev));
  }
  touching_ = std::move(now);

  for (const Event& ev : events) {
    deliver(ev.first, ev.second, ev.trigger, ev.pointsForFirst);
    std::vector<ContactPoint> mirrored = ev.pointsForFirst;
    for (ContactPoint& cp : mirrored) cp.normal = -cp.normal;
    deliver(ev.second, ev.first, ev.trigger, mirrored);
  }
}

}  // namespace engine
