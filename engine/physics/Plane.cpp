/*
 * Builds a unit-normal plane through a point and finds how far along a ray meets it.
 */
#include "engine/physics/Plane.h"

#include <cmath>

namespace engine {

Plane::Plane(const glm::vec3& inNormal, const glm::vec3& inPoint) {
  const float len = glm::length(inNormal);
  normal = len > 0.0f ? inNormal / len : glm::vec3(0.0f, 1.0f, 0.0f);
  distance = -glm::dot(normal, inPoint);
}

std::optional<float> Plane::raycast(const Ray& ray) const {
  const float along = glm::dot(ray.direction, normal);
  if (std::abs(along) < 1e-12f) return std::nullopt;
  const float enter = -getDistanceToPoint(ray.origin) / along;
  // Written as a negation so that NaN is rejected too; overflow to infinity gives nothing.
  if (!(enter >= 0.0f) || !std::isfinite(enter)) return std::nullopt;
  return enter;
}

}  // namespace engine
