#pragma once

// Internal to engine/physics: raycasts and overlap queries against the Bullet world.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <deque>
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace engine::bullet {

struct ColliderEntry;

// Which colliders a query sees: the layers of a mask, triggers or not. Layers are read live.
struct QueryFilter {
  LayerMask mask;
  QueryTriggers triggers = QueryTriggers::Collide;

  bool accepts(const ColliderEntry& collider) const;
  bool acceptsObject(const btCollisionObject& object) const;
};

// One ray as Bullet's broadphase walks it.
struct RaySetup {
  btVector3 from, to;
  btTransform fromPose, toPose;
  btVector3 inverseDirection;
  unsigned int signs[3];
  btScalar lambdaMax;
  float length;
};

class WorldQueries {
 public:
  WorldQueries(btCollisionWorld& world, btDbvtBroadphase& broadphase)
      : world_(world), broadphase_(broadphase) {}

  std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    const QueryFilter& filter) const;
  int raycastPath(std::span<const glm::vec3> points, const QueryFilter& filter) const;
  std::vector<Ref<Collider>> overlapSphere(const glm::vec3& center, float radius,
                                           const QueryFilter& filter) const;
  std::optional<Bounds> bounds() const;

 private:
  std::optional<RaySetup> setupRay(const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance) const;
  bool segmentHits(const glm::vec3& a, const glm::vec3& b, const std::vector<const btDbvtProxy*>& candidates,
                   const QueryFilter& filter) const;
  int firstHit(std::span<const glm::vec3> points, std::size_t first, std::size_t last,
               const std::vector<const btDbvtProxy*>& candidates, std::size_t level,
               const QueryFilter& filter) const;

  btCollisionWorld& world_;
  btDbvtBroadphase& broadphase_;
  // Candidate lists per subdivision level, kept to avoid allocating per call (a deque, so that growing it
  // leaves the lists of outer levels where they are).
  mutable std::deque<std::vector<const btDbvtProxy*>> scratch_;
};

}  // namespace engine::bullet
