/*
 * Drops a burn mark onto the surface near an explosion with one downward raycast, for shells and
 * helper shells alike.
 */
#include "game/units/BurnMark.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

void BurnMark::Place(engine::GameObject& i_burnEffect, const glm::vec3& i_position) {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  // For a position at height 3 the ray runs from 13 down to 5.
  const auto hit = i_burnEffect.scene().system<engine::PhysicsWorld>().raycast(
      i_position + up * 10.0f, -up, 8.0f, engine::LayerMask::defaultRaycast());
  if (!hit) return;
  engine::Transform& mark = i_burnEffect.transform();
  mark.setPosition(hit->point);
  // The shortest turn onto the normal; the spin around the normal is not chosen.
  mark.setRotation(glm::rotation(glm::vec3(1.0f, 0.0f, 0.0f), hit->normal));
}

}  // namespace game
