#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;

// Where a ray first met a collider.
struct RaycastHit {
  Ref<Collider> collider;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the surface at point, facing the ray's origin side
  float distance = 0.0f;   // from the ray's origin
};

}  // namespace engine
