#pragma once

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
  void Test();

 private:
  engine::Ref<engine::Animator> _animator;
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
  int _animationIndex = 1;
  engine::Ref<engine::Outline> _outline;
};

}  // namespace game
