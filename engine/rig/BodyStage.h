#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Object.h"

namespace engine {

// Places a virtual camera at its follow target's world position plus a world-space offset.
class BodyStage : public Object {
 public:
  const glm::vec3& followOffset() const { return followOffset_; }
  void setFollowOffset(const glm::vec3& offset) { followOffset_ = offset; }

 private:
  glm::vec3 followOffset_{0.0f};
};

}  // namespace engine
