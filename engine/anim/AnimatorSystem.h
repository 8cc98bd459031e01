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
  // A one-shot clip still playing; looping clips are idle motion and do not count.
  bool moving() const override;

  void add(Animator& animator);
  void remove(Animator& animator);

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animator>> pass_;  // the list as it stood when the stage began
};

}  // namespace engine
