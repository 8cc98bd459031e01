#pragma once

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace game {

// Where a shell's or helper shell's burn mark goes on the ground.
class BurnMark {
 public:
  // A ray from 10 units above i_position down to 2 units above it; on a hit the mark lies on the surface,
  // its local right axis along the normal. Without a hit it keeps the pose its template gave it.
  static void Place(engine::GameObject& i_burnEffect, const glm::vec3& i_position);
};

}  // namespace game
