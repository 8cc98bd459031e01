/*
 * Owns the tween records and advances them. afterScheduled steps those present when it begins and
 * erases finished ones only after the loop, so a completion callback may add or kill tweens. step
 * waits out the delay, takes the start position, writes the eased coordinates and calls back last.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

std::shared_ptr<Tween::State> TweenSystem::add(Tween::State state) {
  tweens_.push_back(std::make_shared<Tween::State>(std::move(state)));
  return tweens_.back();
}

int TweenSystem::activeCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done; }));
}

bool TweenSystem::animates(const Transform& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&target](const auto& t) { return !t->done && t->target.get() == &target; });
}

void TweenSystem::afterScheduled() {
  const float dt = Time::deltaTime();
  // Tweens started by a completion callback begin with the next frame.
  const std::size_t count = tweens_.size();
  // Indexed rather than iterated, since a callback that adds a tween may reallocate the vector.
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween::State> t = tweens_[i];
    if (!t->done) step(*t, dt);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<Tween::State>& t) { return t->done; });
}

void TweenSystem::step(Tween::State& t, float dt) {
  if (!t.target || t.target->gameObject().destroying()) {
    t.done = true;
    return;
  }
  t.elapsed += dt;
  if (t.elapsed < t.delay) return;
  Transform& target = *t.target;
  if (!t.started) {
    t.started = true;
    // Read only after the delay, so moves made while waiting become part of the starting point.
    t.from = target.localPosition();
  }
  const float run = static_cast<float>(t.elapsed - t.delay);
  const bool finished = run >= t.duration;
  // Testing finished first keeps a zero duration from ever being divided by.
  const float k = finished ? 1.0f : applyEase(t.ease, run / t.duration);

  // Starts from the current position, so a one-axis tween writes the other coordinates back
  // unchanged.
  glm::vec3 p = target.localPosition();
  for (int axis = 0; axis < 3; ++axis) {
    if (t.axis >= 0 && t.axis != axis) continue;
    // The last frame takes the target value itself, free of interpolation rounding.
    float v = finished ? t.to[axis] : t.from[axis] + (t.to[axis] - t.from[axis]) * k;
    if (t.snapping) v = std::round(v);
    p[axis] = v;
  }
  target.setLocalPosition(p);

  if (!finished) return;
  // Marked done before the callback runs, so active() and activeCount() already treat this tween
  // as ended inside it.
  t.done = true;
  std::function<void()> action = std::move(t.onComplete);
  t.onComplete = nullptr;
  if (!action || (t.ownedCallback && t.callbackOwner.expired())) return;
  action();
}

}  // namespace engine
