/*
 * Gives colliders their place in Bullet and keeps it in step with the scene. A collider with no
 * body to move with gets a static object of its own; a solid one under a body becomes a part of
 * that body's shape; a trigger under a body becomes a rider, a separate object carried along with
 * it. Adding builds the shape and then places it. Later syncCollider compares the recorded values
 * with the scene and, where they differ, takes the collider out, rebuilds it or moves it. Statics
 * that are added or changed stay listed as woken until sleepWokenStatics runs.
 */
#include "engine/physics/bullet/PhysicsWorldImpl.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/Poses.h"

namespace engine {

using bullet::BodyEntry;
using bullet::ColliderEntry;
using bullet::colliderPose;
using bullet::objectPose;
using bullet::toGlm;

// Records the values the shape was made from, so syncCollider can tell when it is stale. Clearing
// toldNoShape lets a rebuilt collider that still has no shape warn again.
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
  e.gameObject = &c.gameObject();
  e.transform = &c.transform();
  e.actor.collider = &e;
  // Later arrivals get higher numbers; addBody sorts by them when it takes colliders over.
  e.order = ++collidersJoined_;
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
  if (e->woken) std::erase(wokenStatics_, e);
  c.entry_ = nullptr;
  c.world_ = nullptr;
  std::erase_if(colliders_, [e](const std::unique_ptr<ColliderEntry>& p) { return p.get() == e; });
}

// Walks up from the collider's own object, so a Rigidbody there wins over one on a parent. Bodies
// without an entry are passed over. The first with one ends the search, even for a static-only
// collider, which then gets null.
BodyEntry* PhysicsWorld::Impl::nearestBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (Rigidbody* r : t->gameObject().componentsOf<Rigidbody>())
      if (r->entry_) {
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
  // A collider without a shape has no object and no body until syncCollider sees a change and
  // places it again.
  if (!e.shape || !e.shape->shape) return;
  if (!body) {
    addOwnObject(e, false);
    return;
  }
  e.body = body;
  // The pose relative to the body's object: with no rotation or shape offset, a body at x = 10 and
  // a collider at x = 12 give 2.
  e.partLocal = objectPose(body->owner->gameObject()).inverse() * colliderPose(e);
  if (e.trigger) {
    addOwnObject(e, true);
    body->riders.push_back(&e);
  } else {
    body->parts.push_back(&e);
    // The number of parts decides between a bare shape and a compound, so the body is rebuilt.
    // That also disconnects its joints, which tryConnect makes anew.
    rebuildBody(*body);
  }
}

void PhysicsWorld::Impl::unplace(ColliderEntry& e) {
  if (e.woken) {
    e.woken = false;
    std::erase(wokenStatics_, &e);
  }
  // The world holds a raw pointer, so the object has to leave it before it is destroyed.
  if (e.object) {
    dynamics_->removeCollisionObject(e.object.get());
    e.object.reset();
  }
  if (BodyEntry* b = e.body) {
    e.body = nullptr;
    std::erase(b->riders, &e);
    // Riders are not in the body's shape, so only the loss of a part needs a rebuild.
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
  // Bullet still records contacts for such an object but does not push on them, which lets
  // dispatchContacts report triggers.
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
  if (!rider) wakeStatic(e);
}

// Bullet skips a pair when both objects are inactive, so a new or moved static must be awake to be
// tested against sleeping bodies. The flag keeps an entry from being listed twice.
void PhysicsWorld::Impl::wakeStatic(ColliderEntry& e) {
  if (!e.object) return;
  e.object->forceActivationState(ACTIVE_TAG);
  if (!e.woken) {
    e.woken = true;
    wokenStatics_.push_back(&e);
  }
}

void PhysicsWorld::Impl::sleepWokenStatics() {
  for (ColliderEntry* e : wokenStatics_) {
    e->woken = false;
    if (e->object && !e->body) e->object->forceActivationState(ISLAND_SLEEPING);
  }
  wokenStatics_.clear();
}

void PhysicsWorld::Impl::placeRider(ColliderEntry& e) {
  const BodyEntry& b = *e.body;
  // The rigid body sits at the object's pose times comLocal, so the inverse takes that off again.
  // Without rotation, a rigid body at x = 12 with comLocal 2 means an object at 10, and a rider
  // with partLocal 3 lands at 13.
  const btTransform bodyPose = b.rb->getWorldTransform() * b.comLocal.inverse();
  e.object->setWorldTransform(bodyPose * e.partLocal);
  // Riders never sleep: a step's own pass brings their bounds up to date.
  if (e.object->getBroadphaseHandle() && !stepping_) dynamics_->updateSingleAabb(e.object.get());
}

// A part has no object of its own, so its pose comes from the body. For a single part comLocal
// equals partLocal and the two cancel out.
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

void PhysicsWorld::Impl::syncCollider(ColliderEntry& e) {
  const Collider& col = *e.owner;
  const Transform& t = *e.transform;
  // Scale and placement are looked at only when the transform or one above it changed since the last look.
  const std::uint64_t stamp = t.changeStamp();
  const bool moved = stamp != e.seenStamp;
  if (!moved) verifySync(e);
  if (col.isTrigger != e.trigger || !(col.shapeKey() == e.key) || (moved && t.lossyScale() != e.scale)) {
    // Comes out before the rebuild, because Bullet points at the old shape that buildShape
    // replaces.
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
  const int layer = e.gameObject->layer();
  if (layer != e.layer) {
    e.layer = layer;
    if (e.object) {
      dynamics_->refreshBroadphaseProxy(e.object.get());
      if (!e.body) wakeStatic(e);
    }
  }
  if (moved && e.object && !e.body) {
    const glm::mat4 m = t.localToWorldMatrix();
    // The stamp can change while the matrix ends up the same; then the static is left asleep.
    if (m != e.placedFrom) {
      e.object->setWorldTransform(colliderPose(e));
      e.placedFrom = m;
      wakeStatic(e);
      // Awake, so a step's own pass brings its bounds up to date.
      if (!stepping_) dynamics_->updateSingleAabb(e.object.get());
    }
  }
  e.seenStamp = stamp;
}

#ifdef VORLAITH_VERIFY_CACHES
void PhysicsWorld::Impl::verifySync(const ColliderEntry& e) const {
  // Nothing moved: a fresh look finds the scale and the static placement as they were.
  const Transform& t = e.owner->transform();
  if (t.lossyScale() != e.scale) cacheMismatch("collider scale", typeid(*e.owner));
  if (e.object && !e.body && t.localToWorldMatrix() != e.placedFrom)
    cacheMismatch("static collider placement", typeid(*e.owner));
}
#else
void PhysicsWorld::Impl::verifySync(const ColliderEntry&) const {}
#endif

}  // namespace engine
