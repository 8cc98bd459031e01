#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// A clip far shorter than a frame must not spin the loop; beyond this many wraps a frame skips ahead.
constexpr int kMaxWrapsPerFrame = 1000;

const bool kOperations = [] {
  Operations::add<Animator>("Play", &Animator::play);
  return true;
}();

void prepare(AnimatorState& state) {
  state.clip.sortByTime();
  for (auto& v : state.variants) v.clip.sortByTime();
}

}  // namespace

void Animator::setStates(std::vector<AnimatorState> states) {
  const std::string playing = currentState();
  states_ = std::move(states);
  for (auto& s : states_) prepare(s);
  state_ = -1;
  variant_ = -1;
  bound_.clear();
  ++serial_;
  if (!playing.empty() && hasState(playing)) play(playing);
}

void Animator::addState(AnimatorState state) {
  prepare(state);
  ++serial_;
  const int existing = indexOf(state.name);
  if (existing < 0) {
    states_.push_back(std::move(state));
    return;
  }
  states_[existing] = std::move(state);
  if (existing == state_) play(states_[existing].name);
}

int Animator::indexOf(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::play(const std::string& state) {
  const int index = indexOf(state);
  if (index < 0) {
    log::warn("animator on \"" + gameObject().path() + "\" has no state \"" + state + "\"");
    return;
  }
  const AnimatorState& s = states_[index];
  const int variant = s.parameter.empty() ? -1 : s.variantFor(integer(s.parameter));
  enter(index, variant, 0.0f);
  loops_ = 0;
  nextEvent_ = 0;
}

void Animator::setInteger(const std::string& name, int value) {
  integers_[name] = value;
  if (state_ < 0 || states_[state_].parameter != name) return;
  const AnimatorState& s = states_[state_];
  const int variant = s.variantFor(value);
  if (variant == variant_) return;
  const float oldDuration = s.clipOf(variant_).duration;
  const float fraction = oldDuration > 0.0f ? time_ / oldDuration : 0.0f;
  const AnimationClip& next = s.clipOf(variant);
  const float time = fraction * std::max(next.duration, 0.0f);
  enter(state_, variant, time);
  // Events up to here count as fired for this play or loop.
  const auto& events = next.events;
  nextEvent_ = static_cast<std::size_t>(
      std::upper_bound(events.begin(), events.end(), time,
                       [](float t, const AnimationClip::Event& e) { return t < e.time; }) -
      events.begin());
}

int Animator::integer(const std::string& name) const {
  auto it = integers_.find(name);
  return it == integers_.end() ? 0 : it->second;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return state_ >= 0 ? states_[state_].name : none;
}

const AnimationClip* Animator::currentClip() const {
  return state_ >= 0 ? &states_[state_].clipOf(variant_) : nullptr;
}

float Animator::normalizedTime() const {
  const AnimationClip* clip = currentClip();
  if (!clip) return 0.0f;
  if (clip->duration <= 0.0f) return 1.0f;
  return static_cast<float>(loops_) + time_ / clip->duration;
}

void Animator::enter(int state, int variant, float time) {
  state_ = state;
  variant_ = variant;
  time_ = time;
  ++serial_;
  bindTracks();
}

void Animator::bindTracks() {
  bound_.clear();
  const AnimationClip* clip = currentClip();
  if (!clip) return;
  for (const auto& track : clip->tracks) {
    Transform* target = track.path.empty() ? &transform() : transform().find(track.path);
    if (!target && warned_.insert("track:" + track.path).second)
      log::warn("animator on \"" + gameObject().path() + "\", clip \"" + clip->name + "\": no object at \"" +
                track.path + "\"");
    bound_.emplace_back(target);
  }
}

void Animator::applyPose() {
  const AnimationClip* clip = currentClip();
  if (!clip) return;
  for (std::size_t i = 0; i < clip->tracks.size() && i < bound_.size(); ++i) {
    const AnimationClip::Track& track = clip->tracks[i];
    Transform* target = bound_[i].get();
    if (!target || track.keys.empty()) continue;
    const glm::vec3 v = track.sample(time_);
    if (track.property == AnimationClip::Property::LocalPosition)
      target->setLocalPosition(v);
    else
      target->setLocalRotation(Transform::quatFromEuler(v));
  }
}

bool Animator::current(unsigned serial) const {
  return serial_ == serial && isActiveAndEnabled();
}

bool Animator::fire(const AnimationClip::Event& event, unsigned serial) {
  Ref<Animator> self(this);
  std::vector<Ref<Component>> receivers;
  for (const auto& c : gameObject().components()) receivers.emplace_back(c.get());
  int called = 0;
  for (const Ref<Component>& r : receivers)
    if (r && Operations::call(*r, event.operation, event.arg)) ++called;
  if (!self) return false;
  if (called == 0 && warned_.insert("event:" + event.operation).second)
    log::warn("animator on \"" + gameObject().path() + "\": no component offers the event operation \"" +
              event.operation + "\"");
  return current(serial);
}

void Animator::advance(float deltaTime) {
  const AnimationClip* clip = currentClip();
  if (!clip) return;
  const unsigned serial = serial_;
  const float dt = std::max(deltaTime * speed_, 0.0f);
  const float duration = clip->duration;

  // Fires the pending events up to `until`, each with the animator's time at the event.
  auto fireUntil = [&](float until) {
    while (nextEvent_ < clip->events.size() && clip->events[nextEvent_].time <= until) {
      const AnimationClip::Event event = clip->events[nextEvent_++];
      if (duration > 0.0f) time_ = std::clamp(event.time, time_, std::max(until, time_));
      if (!fire(event, serial)) return false;
    }
    return true;
  };

  if (duration <= 0.0f) {
    if (!fireUntil(std::numeric_limits<float>::infinity())) return;
    time_ = 0.0f;
  } else if (!clip->loop) {
    const float until = std::min(time_ + dt, duration);
    if (!fireUntil(until)) return;
    time_ = until;
  } else {
    float remaining = dt;
    for (int wraps = 0;; ++wraps) {
      const float end = time_ + remaining;
      if (end < duration) {
        if (!fireUntil(end)) return;
        time_ = end;
        break;
      }
      if (!fireUntil(duration)) return;
      remaining = end - duration;
      time_ = 0.0f;
      nextEvent_ = 0;
      ++loops_;
      if (wraps + 1 >= kMaxWrapsPerFrame) {
        loops_ += static_cast<int>(remaining / duration);
        remaining = std::fmod(remaining, duration);
      }
    }
  }
  applyPose();
}

void Animator::OnEnable() {
  scene().system<AnimatorSystem>().add(*this);
  if (state_ < 0 && !states_.empty()) play(defaultState_.empty() ? states_.front().name : defaultState_);
}

void Animator::OnDisable() {
  if (auto* system = scene().findSystem<AnimatorSystem>()) system->remove(*this);
}

}  // namespace engine
