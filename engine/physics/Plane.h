#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/physics/Ray.h"

namespace engine {

// The plane dot(normal, p) + distance = 0, normal of unit length.
struct Plane {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;

  Plane() = default;
  Plane(const glm::vec3& inNormal, const glm::vec3& inPoint);

  float getDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }
  // How far along the ray it meets the plane; nothing when the ray runs parallel to it or points away.
  std::optional<float> raycast(const Ray& ray) const;
};

}  // namespace engine
