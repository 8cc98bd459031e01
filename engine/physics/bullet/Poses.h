#pragma once

// Internal to engine/physics: where the world's records sit, and what a Bullet object stands for.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/Entries.h"

namespace engine::bullet {

inline btTransform objectPose(const GameObject& o) {
  const Transform& t = o.transform();
  return pose(t.position(), t.rotation());
}

inline btTransform colliderPose(const ColliderEntry& e) {
  return objectPose(e.owner->gameObject()) * e.shape->offset;
}

inline const Actor* actorOf(const btCollisionObject* o) {
  return o ? static_cast<const Actor*>(o->getUserPointer()) : nullptr;
}

inline BodyEntry* bodyOf(const Actor& a) {
  return a.body ? a.body : (a.collider ? a.collider->body : nullptr);
}

}  // namespace engine::bullet
