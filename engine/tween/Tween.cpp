/*
 * Creates tween records and edits them through weak handles. The factories go through start, which
 * fills a State and passes it to the TweenSystem of the target's scene. A handle does not own its
 * record, so dropping the handle leaves the tween running.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Tween Tween::start(Transform& target, int axis, const glm::vec3& to, float duration) {
  State s;
  s.target = Ref<Transform>(target);
  s.axis = axis;
  s.to = to;
  // A negative duration becomes 0, which completes on the first step after the delay.
  s.duration = std::max(duration, 0.0f);
  return Tween(target.scene().system<TweenSystem>().add(std::move(s)));
}

Tween Tween::moveLocal(Transform& target, const glm::vec3& to, float duration) {
  return start(target, -1, to, duration);
}

Tween Tween::moveLocalX(Transform& target, float to, float duration) {
  // The two zeros are placeholders: with axis 0, step writes x alone.
  return start(target, 0, glm::vec3(to, 0.0f, 0.0f), duration);
}

Tween Tween::moveLocalY(Transform& target, float to, float duration) {
  return start(target, 1, glm::vec3(0.0f, to, 0.0f), duration);
}

Tween Tween::moveLocalZ(Transform& target, float to, float duration) {
  return start(target, 2, glm::vec3(0.0f, 0.0f, to), duration);
}

Tween& Tween::setEase(Ease ease) {
  if (auto s = state_.lock()) s->ease = ease;
  return *this;
}

Tween& Tween::setSnapping(bool snapping) {
  if (auto s = state_.lock()) s->snapping = snapping;
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  // Once the start position is taken the delay is fixed, because step derives progress from
  // elapsed minus delay and a change would make the target jump.
  if (auto s = state_.lock(); s && !s->started) s->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::onComplete(std::function<void()> action) {
  if (auto s = state_.lock()) {
    s->onComplete = std::move(action);
    // Drops an owner set by an earlier call, whose end would otherwise suppress this callback too.
    s->ownedCallback = false;
    s->callbackOwner.reset();
  }
  return *this;
}

Tween& Tween::onComplete(const Object& owner, std::function<void()> action) {
  if (auto s = state_.lock()) {
    s->onComplete = std::move(action);
    s->ownedCallback = true;
    s->callbackOwner = owner.lifeToken();
  }
  return *this;
}

void Tween::kill() {
  // Only marks the record; TweenSystem erases it at the end of a later pass and does not step it
  // before that.
  if (auto s = state_.lock()) s->done = true;
}

bool Tween::active() const {
  auto s = state_.lock();
  return s && !s->done;
}

}  // namespace engine
