#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Where a camera stands, where it looks and how wide it sees (vertical field of view, degrees).
struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;

  static CameraPose blend(const CameraPose& from, const CameraPose& to, float t) {
    return CameraPose{glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t),
                      from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t};
  }
};

}  // namespace engine
