#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Animator;
class Scene;

// Advances the scene's enabled animators once per frame, after tweens and before LateUpdate.
class AnimatorSystem : public SceneSystem {
 public:
  explicit AnimatorSystem(Scene&) {}

  void animate() override;

  void add(Animator& animator);
  void remove(Animator& animator);

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
