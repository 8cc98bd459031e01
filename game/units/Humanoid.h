#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/units/IDamageble.h"

namespace engine {
class Animator;
class Outline;
class Rigidbody;
}  // namespace engine

namespace game {

// One figure of a squad. It stands animated until its squad dies, then falls as a ragdoll.
class Humanoid : public engine::Component, public IDamageble {
 public:
  static void Register();

  void Awake() override;

  // Repeats without visible change: a figure has no alive flag.
  void TakeDamage() override;
  // Back on its feet for a squad brought back alive: animated, its ragdoll kinematic again at the poses
  // the figure was placed with.
  void Revive();
  void Test();

 private:
  engine::Ref<engine::Animator> _animator;
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
  int _animationIndex = 1;
  engine::Ref<engine::Outline> _outline;
  // Each body's local pose as placed, taken at creation, before any fall.
  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  std::vector<Pose> _placedPoses;
};

}  // namespace game
