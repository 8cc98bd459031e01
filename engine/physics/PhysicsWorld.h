#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class ConeTwistJoint;
class Rigidbody;
class Scene;

// The physics of one scene, over Bullet: colliders and bodies join it while they are enabled on active
// objects. After the FixedUpdates of every 0.02 s step it syncs moved static and kinematic colliders, steps
// once, writes dynamic bodies back to their transforms and sends OnTriggerEnter / OnCollisionEnter to the
// components of both objects of every pair that began to touch.
//
// Layers 0-31 with a collision matrix (all pairs by default). Collision events need a non-kinematic body on
// one side; trigger events need a body (kinematic or not) on one side. Queries see trigger colliders unless
// told otherwise.
class PhysicsWorld : public SceneSystem {
 public:
  static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the running scene; an empty world of its own when no scene runs.
  static PhysicsWorld& current();
  static glm::vec3 defaultGravity() { return {0.0f, -9.81f, 0.0f}; }

  Scene& scene() const { return scene_; }

  glm::vec3 gravity() const;
  void setGravity(const glm::vec3& g);
  // Seconds simulated per step (the engine's fixed time step).
  float fixedTimeStep() const;

  void setLayerCollision(int layerA, int layerB, bool collide);
  bool layersCollide(int layerA, int layerB) const;

  void fixedStep() override;
  // A dynamic body is awake.
  bool moving() const override;
  // One step of `seconds`: sync, simulate, write back, send events.
  void simulate(float seconds);
  // Pushes moved static and kinematic colliders and changed fields to the simulation now rather than at the
  // next step (queries between steps see the world as of the last sync).
  void syncTransforms();

  // The closest collider along the ray within maxDistance on the layers of mask.
  std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = kNoLimit,
                                    LayerMask mask = LayerMask::defaultRaycast(),
                                    QueryTriggers triggers = QueryTriggers::Collide) const;
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kNoLimit,
                                    LayerMask mask = LayerMask::defaultRaycast(),
                                    QueryTriggers triggers = QueryTriggers::Collide) const;
  // For segment i from points[i] to points[i + 1], the same answer as raycast(points[i], points[i + 1] -
  // points[i], its length, mask, triggers).has_value(); returns the first segment that hits, or -1. Much
  // cheaper than one raycast per segment for long runs of short segments.
  int raycastPath(std::span<const glm::vec3> points, LayerMask mask = LayerMask::defaultRaycast(),
                  QueryTriggers triggers = QueryTriggers::Collide) const;
  // Every collider on the layers of mask that touches the sphere, each once, in the world's order.
  std::vector<Ref<Collider>> overlapSphere(const glm::vec3& center, float radius,
                                           LayerMask mask = LayerMask::defaultRaycast(),
                                           QueryTriggers triggers = QueryTriggers::Collide) const;
  // A box around everything in the world (a little loose); none when the world is empty.
  std::optional<Bounds> bounds() const;

  int colliderCount() const;
  int bodyCount() const;
  int connectedJointCount() const;

  class Impl;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class ConeTwistJoint;

  Scene& scene_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
