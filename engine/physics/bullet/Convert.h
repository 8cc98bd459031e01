/*
 * Converts vectors, quaternions and poses between GLM and Bullet.
 */
#pragma once

// Internal to engine/physics: GLM <-> Bullet conversions.

#include <LinearMath/btTransform.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::bullet {

inline btVector3 toBt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 toGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
  // GLM's constructor takes w first, while Bullet's takes it last.
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform pose(const glm::vec3& position, const glm::quat& rotation) {
  // glm::normalize turns a zero quaternion into the identity, so the basis stays finite.
  return btTransform(toBt(glm::normalize(rotation)), toBt(position));
}

}  // namespace engine::bullet
