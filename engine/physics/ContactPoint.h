#pragma once

#include <glm/glm.hpp>

namespace engine {

// One point where two colliders touch, seen from one side of the pair.
struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};   // from the other collider towards this one
  float separation = 0.0f;  // negative while the two overlap
};

}  // namespace engine
