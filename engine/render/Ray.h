#pragma once

// Physics owns the ray (raycasts take it); camera rays use the same type. This stands in when the tree
// has no physics layer yet, with the same members.
#if __has_include("engine/physics/Ray.h")
#include "engine/physics/Ray.h"
#else
#include <glm/glm.hpp>

namespace engine {

// A half-line from an origin along a unit direction.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  // A zero direction stays zero; such a ray meets nothing.
  Ray(const glm::vec3& from, const glm::vec3& towards) : origin(from), direction(towards) {
    const float len = glm::length(towards);
    direction = len > 0.0f ? towards / len : glm::vec3(0.0f);
  }
  glm::vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
#endif
