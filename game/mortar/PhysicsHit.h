#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace game {

// What a shot is predicted to do: the colliders inside the explosion radius at the impact (empty for a
// miss) and the impact point, the last arc point before the first contact.
struct PhysicsHit {
  std::vector<engine::Ref<engine::Collider>> collider;
  glm::vec3 position{0.0f};
};

}  // namespace game
