#include "engine/physics/bullet/PhysicsWorldImpl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/Poses.h"

namespace engine {

using bullet::Actor;
using bullet::actorOf;
using bullet::BodyEntry;
using bullet::bodyOf;
using bullet::ColliderEntry;
using bullet::toBt;
using bullet::toGlm;

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                             btBroadphaseProxy* p1) const {
  const Actor* a = actorOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const Actor* b = actorOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  return a && b && impl_.mayTouch(*a, *b);
}

void PhysicsWorld::Impl::Dynamics::saveKinematicState(btScalar timeStep) {
  for (btRigidBody* b : kinematicMoving) b->saveKinematicState(timeStep);
#ifdef VORLAITH_VERIFY_CACHES
  // Every other awake kinematic body: the pass would find it still, with no velocity.
  for (int i = 0; i < getNumCollisionObjects(); ++i) {
    const btRigidBody* b = btRigidBody::upcast(getCollisionObjectArray()[i]);
    if (!b || !b->isKinematicObject() || b->getActivationState() == ISLAND_SLEEPING) continue;
    if (std::find(kinematicMoving.begin(), kinematicMoving.end(), b) != kinematicMoving.end()) continue;
    if (!b->getLinearVelocity().isZero() || !b->getAngularVelocity().isZero() ||
        !(b->getInterpolationWorldTransform() == b->getWorldTransform()))
      cacheMismatch("still kinematic body", typeid(*this));
  }
#endif
}

PhysicsWorld::Impl::Impl(PhysicsWorld& owner)
    : owner_(owner),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(
          std::make_unique<Dynamics>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      filter_(*this),
      queries_(std::make_unique<bullet::WorldQueries>(*dynamics_, *broadphase_)) {
  matrix_ = defaultLayerMatrix();
  dynamics_->setGravity(toBt(PhysicsWorld::defaultGravity()));
  dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
  // Bounds are recomputed for awake objects only: whatever sleeps has not moved, and whatever this world
  // moves while it sleeps gets its bounds from it there and then.
  dynamics_->setForceUpdateAllAabbs(false);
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
    if (c->object) {
      dynamics_->refreshBroadphaseProxy(c->object.get());
      if (!c->body) wakeStatic(*c);
    }
  for (auto& b : bodies_) {
    dynamics_->refreshBroadphaseProxy(b->rb.get());
    if (b->applied.kinematic) wakeKinematic(*b);
  }
}

// --- stepping --------------------------------------------------------------------------------------------

namespace {

// A dense scene's sync costs memory, not arithmetic: each record and what it points to are asked for a few
// records ahead, so that the fetches overlap. (The prefetches sit in the loop with the work: a function of
// prefetches alone looks free of effects to the compiler, which drops the call.)
template <class Entry, class Sync>
void syncEach(const std::vector<std::unique_ptr<Entry>>& list, Sync sync) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i + 8 < list.size()) {
      __builtin_prefetch(list[i + 8].get());
      __builtin_prefetch(reinterpret_cast<const char*>(list[i + 8].get()) + 64);
    }
    if (i + 4 < list.size()) {
      const Entry& e = *list[i + 4];
      __builtin_prefetch(e.owner);
      __builtin_prefetch(reinterpret_cast<const char*>(e.owner) + 64);
      __builtin_prefetch(e.gameObject);
      __builtin_prefetch(e.transform);
      __builtin_prefetch(reinterpret_cast<const char*>(e.transform) + 64);
    }
    sync(*list[i]);
  }
}

}  // namespace

void PhysicsWorld::Impl::sync(bool stepFollows) {
  newColliders_.clear();
  newBodies_.clear();
  stepping_ = stepFollows;
  dynamics_->kinematicMoving.clear();
  syncEach(colliders_, [this](ColliderEntry& e) { syncCollider(e); });
  syncEach(bodies_, [this](BodyEntry& b) { syncBody(b); });
  stepping_ = false;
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
  sync(true);
  for (auto& b : bodies_)
    if (!b->applied.kinematic) b->velocityBeforeStep = toGlm(b->rb->getLinearVelocity());
  dynamics_->stepSimulation(seconds, 0, seconds);
  sleepWokenStatics();
  writeBack();
  dispatchContacts();
}

}  // namespace engine
