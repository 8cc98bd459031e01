#pragma once

// Internal to engine/physics: the world's records of its colliders, bodies and joints.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/ColliderShape.h"

namespace engine {
class ConeTwistJoint;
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
  Collider* owner = nullptr;
  std::unique_ptr<ColliderShape> shape;
  ShapeKey key;
  glm::vec3 scale{1.0f};
  bool trigger = false;
  int layer = 0;
  bool toldNoShape = false;
  // The body it rides with, and its shape frame in the body object's frame.
  BodyEntry* body = nullptr;
  btTransform partLocal = btTransform::getIdentity();
  // An object of its own: static colliders, and triggers riding a body.
  std::unique_ptr<btCollisionObject> object;
  glm::mat4 placedFrom{0.0f};  // world matrix of the static placement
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
  Rigidbody* owner = nullptr;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;          // with several parts, or none
  std::vector<ColliderEntry*> parts;                  // solid colliders, in compound order
  std::vector<ColliderEntry*> riders;                 // triggers riding along as objects of their own
  btTransform comLocal = btTransform::getIdentity();  // Bullet frame in the body object's frame
  BodySettings applied;
  int layer = 0;
  // What the last write-back left in the Transform; anything else means scene code moved it.
  glm::vec3 writtenPosition{0.0f};
  glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  const Transform* writtenParent = nullptr;
  btTransform kinematicPose = btTransform::getIdentity();  // where a kinematic body was last put
  glm::vec3 velocityBeforeStep{0.0f};
  Actor actor;
};

struct JointEntry {
  ConeTwistJoint* owner = nullptr;
  std::unique_ptr<btConeTwistConstraint> constraint;
  BodyEntry* a = nullptr;  // while connected
  BodyEntry* b = nullptr;
};

}  // namespace engine::bullet
