#pragma once

// Internal to engine/physics: the Bullet world behind PhysicsWorld and its bookkeeping.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/ContactPoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/Entries.h"
#include "engine/physics/bullet/WorldQueries.h"

namespace engine {

class PhysicsWorld::Impl {
 public:
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void addBody(Rigidbody& body);
  void removeBody(Rigidbody& body);
  void addJoint(ConeTwistJoint& joint);
  void removeJoint(ConeTwistJoint& joint);

  // stepFollows: a step comes right after, whose own pass updates the bounds of whatever is awake.
  void sync(bool stepFollows = false);
  // Re-reads the colliders and bodies that joined since the last sync, whose fields are often set right
  // after they were added; queries call it so that they see such objects as set up.
  void settleNewcomers();
  void step(float seconds);

  void setGravity(const glm::vec3& g);
  glm::vec3 gravity() const;
  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;
  // Whether Bullet should make a pair of these two at all.
  bool mayTouch(const bullet::Actor& a, const bullet::Actor& b) const;

  std::optional<Bounds> colliderBounds(const bullet::ColliderEntry& entry) const;
  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int connectedJointCount() const;
  bool anyAwake() const;

  bullet::WorldQueries& queries() { return *queries_; }

 private:
  // Bullet's world, whose pass over every object at the start of a step (a kinematic body's velocity from
  // where it was) takes only the kinematic bodies that moved in the last two steps: every other one has a
  // zero velocity and stands where it stood, which is what the pass would leave. In a dense scene it is
  // most of the world's objects that the pass would read only to skip.
  class Dynamics : public btDiscreteDynamicsWorld {
   public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    std::vector<btRigidBody*> kinematicMoving;  // filled by the sync before the step
   protected:
    void saveKinematicState(btScalar timeStep) override;
  };

  struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const Impl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    const Impl& impl_;
  };

  void buildShape(bullet::ColliderEntry& e);
  void place(bullet::ColliderEntry& e, bullet::BodyEntry* body);
  void unplace(bullet::ColliderEntry& e);
  void addOwnObject(bullet::ColliderEntry& e, bool rider);
  void placeRider(bullet::ColliderEntry& e);
  bullet::BodyEntry* nearestBody(const Collider& c) const;
  void collectColliders(const Transform& t, std::vector<bullet::ColliderEntry*>& out) const;
  void rebuildBody(bullet::BodyEntry& b);
  void applySettings(bullet::BodyEntry& b, const bullet::BodySettings& s);
  bullet::BodySettings settingsOf(const Rigidbody& r) const;
  void addToDynamics(bullet::BodyEntry& b);
  void removeFromDynamics(bullet::BodyEntry& b);
  void syncCollider(bullet::ColliderEntry& e);
  void syncBody(bullet::BodyEntry& b);
  // Static objects and still kinematic bodies sleep, so that Bullet neither recomputes their bounds nor
  // tests them against sleeping bodies; one that moved or changed stays awake for the coming step.
  void wakeStatic(bullet::ColliderEntry& e);
  void sleepWokenStatics();
  void wakeKinematic(bullet::BodyEntry& b);
  void verifySync(const bullet::ColliderEntry& e) const;
  void verifySync(const bullet::BodyEntry& b) const;
  void writeBack();
  void tryConnect(bullet::JointEntry& j);
  void verifyConnection(const bullet::JointEntry& j) const;
  void disconnect(bullet::JointEntry& j);
  void disconnectJointsOf(const bullet::BodyEntry& b);
  void refreshAllProxies();
  void forgetPairs(int colliderId);
  void dispatchContacts();

  PhysicsWorld& owner_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<Dynamics> dynamics_;
  PairFilter filter_;
  std::unique_ptr<bullet::WorldQueries> queries_;

  std::array<std::uint32_t, 32> matrix_;
  std::vector<std::unique_ptr<bullet::ColliderEntry>> colliders_;
  std::vector<std::unique_ptr<bullet::BodyEntry>> bodies_;
  std::vector<std::unique_ptr<bullet::JointEntry>> joints_;
  std::uint64_t collidersJoined_ = 0;
  bool stepping_ = false;          // inside the sync of a step
  std::uint64_t bodiesEpoch_ = 1;  // bumped whenever a body joins or leaves
  std::vector<bullet::ColliderEntry*> wokenStatics_;
  std::vector<bullet::ColliderEntry*> newColliders_;
  std::vector<bullet::BodyEntry*> newBodies_;
  // Collider pairs (lower instance id first) touching after the last step, sorted.
  std::vector<std::pair<int, int>> touching_;
  struct PointRecord {
    std::pair<int, int> key;
    int order = 0;  // in Bullet's list
    bullet::ColliderEntry* first = nullptr;
    bullet::ColliderEntry* second = nullptr;
    ContactPoint point;  // as the first collider sees it
  };
  // Working storage of dispatchContacts, kept between steps.
  std::vector<PointRecord> points_;
  std::vector<std::pair<int, int>> nowTouching_;
  std::vector<std::pair<int, int>> writeOrder_;  // of writeBack: depth, index in bodies_
};

}  // namespace engine
