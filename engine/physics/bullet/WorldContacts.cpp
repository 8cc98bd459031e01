/*
 * Turns Bullet's contact points into enter callbacks on the components of both objects.
 * dispatchContacts groups the points by collider pair, compares the pairs with those in touching_,
 * and collects an event for each pair that has just begun. Callbacks run only after all events are
 * collected and touching_ is updated, because they may destroy objects or remove colliders. Events
 * therefore hold Refs, which read as null once their target is destroyed, and not the raw entries
 * of the point records.
 */
#include "engine/physics/bullet/PhysicsWorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/Poses.h"

namespace engine {

using bullet::Actor;
using bullet::actorOf;
using bullet::ColliderEntry;
using bullet::toGlm;

namespace {

// The collider that a contact point on this object belongs to: for a body with several parts, the compound
// child index Bullet records.
ColliderEntry* colliderAt(const btCollisionObject* o, int index) {
  // rebuildBody adds compound children in the order of parts, so the child index is also the index
  // into parts: 2 of three parts gives parts[2]. A single part is used without a compound, so its
  // index is ignored.
  const Actor* a = actorOf(o);
  if (!a) return nullptr;
  if (a->collider) return a->collider;
  const auto& parts = a->body->parts;
  if (parts.empty()) return nullptr;
  if (parts.size() == 1 || index < 0 || index >= static_cast<int>(parts.size())) return parts.front();
  return parts[static_cast<std::size_t>(index)];
}

}  // namespace

// Lets a collider that leaves and comes back begin its contacts afresh. Erasing keeps the list
// sorted, as the binary search in dispatchContacts needs.
void PhysicsWorld::Impl::forgetPairs(int colliderId) {
  std::erase_if(touching_, [colliderId](const std::pair<int, int>& p) {
    return p.first == colliderId || p.second == colliderId;
  });
}

namespace {

// One collider's half of an event. The velocity stays zero for a collider with no body or a
// kinematic one.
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

// Tells the collider's own object first, then the body's object if that is another one. Components
// are copied to Refs before the calls, and the state is checked again before each, since a handler
// may destroy or deactivate what comes next.
void deliver(const Side& self, const Side& other, bool trigger, const std::vector<ContactPoint>& points) {
  if (!self.self || !other.self) return;
  std::vector<GameObject*> targets{&self.self->gameObject()};
  if (self.bodyObject) targets.push_back(self.bodyObject.get());
  Collision collision;
  if (!trigger) {
    collision.collider = other.self.get();
    collision.rigidbody = other.body.get();
    // A body falling at -5 in y onto a static collider is given +5; the static side is given -5.
    collision.relativeVelocity = other.velocity - self.velocity;
    collision.contacts = points;
  }
  for (GameObject* o : targets) {
    std::vector<Ref<Component>> components;
    for (Component* c : o->componentsOf<Component>()) components.emplace_back(c);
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
  // The step's contact points grouped by collider pair (lower instance id first), each pair's points in
  // Bullet's order; the containers keep their storage from step to step.
  points_.clear();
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
      PointRecord r;
      // Ids 9 and 4 give the key (4, 9) whichever body Bullet lists first. The normal is flipped
      // to match, so it points towards the first collider.
      r.key = swapped ? std::make_pair(ib, ia) : std::make_pair(ia, ib);
      // std::sort is not stable, so this number keeps a pair's points in sequence.
      r.order = static_cast<int>(points_.size());
      r.first = swapped ? b : a;
      r.second = swapped ? a : b;
      // Bullet's normal points from body 1 to body 0.
      const glm::vec3 normalOnA = toGlm(pt.m_normalWorldOnB);
      r.point.point = (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
      r.point.normal = swapped ? -normalOnA : normalOnA;
      r.point.separation = pt.getDistance();
      points_.push_back(r);
    }
  }
  std::sort(points_.begin(), points_.end(), [](const PointRecord& x, const PointRecord& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });

  nowTouching_.clear();
  std::vector<Event> events;
  for (std::size_t i = 0; i < points_.size();) {
    const PointRecord& t = points_[i];
    std::size_t end = i;
    float closest = t.point.separation;
    for (; end < points_.size() && points_[end].key == t.key; ++end)
      closest = std::min(closest, points_[end].point.separation);
    const std::size_t from = i;
    i = end;
    // Works because touching_ was filled from sorted points and so is in key order itself.
    const bool was = std::binary_search(touching_.begin(), touching_.end(), t.key);
    // A pair begins when the shapes meet and lasts while Bullet keeps its contact points.
    const bool begins = !was && closest <= 0.0f;
    // A new pair whose closest point is still 0.01 apart is not recorded, so it can begin in a
    // later step; one already touching stays recorded at that distance.
    if (was || begins) nowTouching_.push_back(t.key);
    if (!begins) continue;
    const bool trigger = t.first->trigger || t.second->trigger;
    const bool moving = (t.first->body && !t.first->body->applied.kinematic) ||
                        (t.second->body && !t.second->body->applied.kinematic);
    // Solid pairs with no dynamic body send nothing, yet they are already recorded as touching.
    if (!trigger && !moving) continue;
    Event ev;
    ev.trigger = trigger;
    ev.first = sideOf(*t.first);
    ev.second = sideOf(*t.second);
    for (std::size_t k = from; k < end; ++k) ev.pointsForFirst.push_back(points_[k].point);
    events.push_back(std::move(ev));
  }
  // Swapped before the callbacks, so a collider removed in one has its pairs erased from the new
  // list.
  touching_.swap(nowTouching_);

  for (const Event& ev : events) {
    deliver(ev.first, ev.second, ev.trigger, ev.pointsForFirst);
    std::vector<ContactPoint> mirrored = ev.pointsForFirst;
    for (ContactPoint& cp : mirrored) cp.normal = -cp.normal;
    deliver(ev.second, ev.first, ev.trigger, mirrored);
  }
}

}  // namespace engine
