#pragma once

// Internal to engine/physics: the world's records of its colliders, bodies and joints.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/ColliderShape.h"

namespace engine {
class ConeTwistJoint;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::bullet {

struct BodyEntry;
struct ColliderEntry;

// What a Bullet object's user pointer names: one collider with an object of its own, or a body.
struct Actor {
  ColliderEntry* collider = nullptr;
  BodyEntry* body = nullptr;
};

struct ColliderEntry {
  // What every step's sync reads comes first.
  Collider* owner = nullptr;
  // The owner's object and transform, read every step without going through the component.
  const GameObject* gameObject = nullptr;
  const Transform* transform = nullptr;
  // The transform's change stamp when scale and placement were last looked at; 0 for never.
  std::uint64_t seenStamp = 0;
  ShapeKey key;
  glm::vec3 scale{1.0f};
  bool trigger = false;
  bool toldNoShape = false;
  bool woken = false;  // a static object awake for the coming step
  int layer = 0;
  // The body it rides with, and its shape frame in the body object's frame.
  BodyEntry* body = nullptr;
  std::unique_ptr<ColliderShape> shape;
  // An object of its own: static colliders, and triggers riding a body.
  std::unique_ptr<btCollisionObject> object;
  btTransform partLocal = btTransform::getIdentity();
  glm::mat4 placedFrom{0.0f};  // world matrix of the static placement
  std::uint64_t order = 0;     // joined the world as the order-th collider
  Actor actor;
};

struct BodySettings {
  float mass = 1.0f;
  bool kinematic = false;
  bool gravity = true;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

struct BodyEntry {
  // What every step's sync reads comes first.
  Rigidbody* owner = nullptr;
  const GameObject* gameObject = nullptr;
  const Transform* transform = nullptr;
  std::unique_ptr<btRigidBody> rb;
  std::uint64_t poseStamp = 0;  // the transform's change stamp at kinematicPose; 0 for unknown
  BodySettings applied;
  int layer = 0;
  int stillSteps = 0;                  // steps since a kinematic body last moved
  bool placeRiders = true;             // the riders need placing against the body's pose
  bool written = false;                // since the body was last rebuilt
  std::vector<ColliderEntry*> riders;  // triggers riding along as objects of their own
  // What the last write-back left in the Transform; anything else means scene code moved it.
  glm::vec3 writtenPosition{0.0f};
  glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  const Transform* writtenParent = nullptr;
  // What is above a dynamic body when it was last written back: while that and the body sleep, its
  // transform already holds its pose.
  std::uint64_t parentStamp = 0;
  btTransform kinematicPose = btTransform::getIdentity();  // where a kinematic body was last put
  btTransform comLocal = btTransform::getIdentity();       // Bullet frame in the body object's frame
  std::unique_ptr<btCompoundShape> compound;               // with several parts, or none
  std::vector<ColliderEntry*> parts;                       // solid colliders, in compound order
  glm::vec3 velocityBeforeStep{0.0f};
  Actor actor;
};

struct JointEntry {
  ConeTwistJoint* owner = nullptr;
  std::unique_ptr<btConeTwistConstraint> constraint;
  BodyEntry* a = nullptr;  // while connected
  BodyEntry* b = nullptr;
  // What the connection was made from: while the world's bodies and these fields stay, it stands.
  std::uint64_t bodiesSeen = 0;
  const void* connectedSeen = nullptr;
  glm::vec3 limitsSeen{0.0f};
};

}  // namespace engine::bullet
