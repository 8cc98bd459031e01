#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half-line: origin plus distance × direction (unit length).
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  glm::vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
