#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorSystem::add(Animator& animator) {
  for (const auto& a : animators_)
    if (a.get() == &animator) return;
  animators_.emplace_back(&animator);
}

void AnimatorSystem::remove(Animator& animator) {
  std::erase_if(animators_, [&](const Ref<Animator>& a) { return a.rawPointer() == &animator; });
}

void AnimatorSystem::animate() {
  const float dt = Time::deltaTime();
  // Events may enable, disable or destroy animators; work on the list as it stood.
  const std::vector<Ref<Animator>> snapshot = animators_;
  for (const Ref<Animator>& a : snapshot)
    if (a && a->isActiveAndEnabled()) a->advance(dt);
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
