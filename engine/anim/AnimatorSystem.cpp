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

bool AnimatorSystem::moving() const {
  for (const Ref<Animator>& a : animators_)
    if (a && a->isActiveAndEnabled() && a->currentClip() && !a->currentClip()->loop &&
        a->normalizedTime() < 1.0f)
      return true;
  return false;
}

void AnimatorSystem::animate() {
  const float dt = Time::deltaTime();
  // Events may enable, disable or destroy animators; work on the list as it stood.
  pass_.assign(animators_.begin(), animators_.end());  // reuses its storage frame to frame
  for (const Ref<Animator>& a : pass_)
    if (a && a->isActiveAndEnabled()) a->advance(dt);
  pass_.clear();
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
