#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

// Places the virtual camera on the same object at its follow target's world position plus a world-space
// offset.
class BodyStage : public Component {
 public:
  const glm::vec3& followOffset() const { return followOffset_; }
  void setFollowOffset(const glm::vec3& offset) { followOffset_ = offset; }

 private:
  friend void registerRigComponents();

  glm::vec3 followOffset_{0.0f};
};

}  // namespace engine
