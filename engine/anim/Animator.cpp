/*
 * Plays clips by state name: play() and setInteger() pick a state and variant and hand them to
 * enter(), which sets the clip, its event order and the track targets. advance() then moves the
 * time on, calls fire() for each event passed and writes the pose last. Event receivers can change
 * the state, disable the animator or destroy it in the middle of this, so enter() bumps serial_
 * and advance() gives up as soon as fire() reports that its play is no longer current. States and
 * variants are held by index, with -1 for none.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// A clip far shorter than a frame must not spin the loop; beyond this many wraps a frame skips ahead.
constexpr int kMaxWrapsPerFrame = 1000;

// Empty text reads as zero. Otherwise the whole text must be used up: "12" gives 12, while "12x"
// stops short of the end and an out-of-range number sets ec, and both give nullopt.
template <class T>
std::optional<T> parse(const std::string& text) {
  if (text.empty()) return T{};
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Event arguments are text in the data; each receiver gets it as the kind its operation takes. False when
// the text does not read as that kind.
bool argFor(ArgKind kind, const std::string& text, OperationArg& out) {
  switch (kind) {
    case ArgKind::None:
      return true;
    case ArgKind::String:
      out = text;
      return true;
    case ArgKind::Bool:
      if (text == "true" || text == "1")
        out = true;
      else if (text.empty() || text == "false" || text == "0")
        out = false;
      else
        return false;
      return true;
    case ArgKind::Int:
      if (auto v = parse<int>(text))
        out = *v;
      else
        return false;
      return true;
    case ArgKind::Float:
      if (auto v = parse<float>(text))
        out = *v;
      else
        return false;
      return true;
  }
  return false;
}

}  // namespace

// A replaced state's old clip stays in owned_, because clip_ or a running advance() may still
// point to it. Replacing the current state restarts it, so that clip_, order_ and bound_ are
// rebuilt.
void Animator::addState(const std::string& name, AnimationClip clip, const std::string& parameter) {
  owned_.push_back(std::make_unique<AnimationClip>(std::move(clip)));
  int index = indexOf(name);
  if (index < 0) {
    index = static_cast<int>(states_.size());
    states_.emplace_back(name, State{});
  }
  State& state = states_[index].second;
  state.clip = owned_.back().get();
  state.parameter = parameter;
  if (index == state_) play(name);
}

void Animator::addVariant(const std::string& state, int value, AnimationClip clip) {
  const int index = indexOf(state);
  if (index < 0) {
    log::warn("animator on \"" + gameObject().path() + "\" has no state \"" + state + "\" for a variant");
    return;
  }
  owned_.push_back(std::make_unique<AnimationClip>(std::move(clip)));
  states_[index].second.variants.push_back(Variant{value, owned_.back().get()});
}

std::vector<std::string> Animator::stateNames() const {
  std::vector<std::string> out;
  for (const auto& [name, state] : states_) out.push_back(name);
  return out;
}

int Animator::indexOf(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].first == name) return static_cast<int>(i);
  return -1;
}

const std::string& Animator::parameterOf(int state) const {
  static const std::string none;
  return state >= 0 && state < static_cast<int>(states_.size()) ? states_[state].second.parameter : none;
}

// A parameter never set counts as 0, so a variant with value 0 is picked by default. With equal
// values the first in the list wins; -1 means the state's own clip.
int Animator::variantFor(int state) const {
  const std::string& parameter = parameterOf(state);
  if (parameter.empty()) return -1;
  const int value = integer(parameter);
  const std::vector<Variant>& variants = states_[state].second.variants;
  for (std::size_t i = 0; i < variants.size(); ++i)
    if (variants[i].value == value) return static_cast<int>(i);
  return -1;
}

const AnimationClip* Animator::clipOf(int state, int variant) const {
  if (state < 0 || state >= static_cast<int>(states_.size())) return nullptr;
  const State& s = states_[state].second;
  if (variant >= 0 && variant < static_cast<int>(s.variants.size())) return s.variants[variant].clip;
  return s.clip;
}

void Animator::play(const std::string& state) {
  const int index = indexOf(state);
  if (index < 0) {
    log::warn("animator on \"" + gameObject().path() + "\" has no state \"" + state + "\"");
    return;
  }
  enter(index, variantFor(index), 0.0f);
  loops_ = 0;
  nextEvent_ = 0;
}

void Animator::setInteger(const std::string& name, int value) {
  integers_[name] = value;
  if (state_ < 0 || parameterOf(state_) != name) return;
  const int variant = variantFor(state_);
  if (variant == variant_) return;
  const float oldDuration = clip_ ? clip_->duration : 0.0f;
  // Carries the relative position over: 0.5 s into a 2 s clip is 0.25, so a 4 s variant goes on at
  // 1.0 s. A clip without length gives 0, which avoids a division by zero.
  const float fraction = oldDuration > 0.0f ? time_ / oldDuration : 0.0f;
  const AnimationClip* next = clipOf(state_, variant);
  const float time = next ? fraction * std::max(next->duration, 0.0f) : 0.0f;
  enter(state_, variant, time);
  // Events up to here count as fired for this play or loop.
  nextEvent_ = 0;
  while (nextEvent_ < order_.size() && clip_->events[order_[nextEvent_]].time <= time) ++nextEvent_;
}

int Animator::integer(const std::string& name) const {
  auto it = integers_.find(name);
  return it == integers_.end() ? 0 : it->second;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return state_ >= 0 && state_ < static_cast<int>(states_.size()) ? states_[state_].first : none;
}

float Animator::normalizedTime() const {
  if (!clip_) return 0.0f;
  if (clip_->duration <= 0.0f) return 1.0f;
  return static_cast<float>(loops_) + time_ / clip_->duration;
}

// Leaves loops_ and nextEvent_ to the caller, since play() zeroes both while setInteger() keeps
// the loop count. nextEvent_ indexes order_, which is rebuilt here, so a caller must set it again
// before the next advance().
void Animator::enter(int state, int variant, float time) {
  state_ = state;
  variant_ = variant;
  clip_ = clipOf(state, variant);
  time_ = time;
  ++serial_;
  order_ = clip_ ? clip_->eventOrder() : std::vector<std::size_t>{};
  if (clip_) {
    std::string faults;
    for (const auto& [field, what] : clip_->problems())
      faults += (faults.empty() ? "" : "; ") + field + " " + what;
    const auto key = "clip:" + std::to_string(reinterpret_cast<std::uintptr_t>(clip_));
    if (!faults.empty() && warned_.insert(key).second)
      log::error("animator on \"" + gameObject().path() + "\", clip \"" + clip_->name + "\": " + faults);
  }
  bindTracks();
}

void Animator::warnOnce(const std::string& key, const std::string& message) {
  if (warned_.insert(key).second) log::warn("animator on \"" + gameObject().path() + "\"" + message);
}

void Animator::bindTracks() {
  bound_.clear();
  if (!clip_) return;
  for (const AnimationClip::Track& track : clip_->tracks) {
    const std::string& path = track.path;
    Transform* target = path.empty() ? &transform() : transform().find(path);
    if (!target) warnOnce("track:" + path, ", clip \"" + clip_->name + "\": no object at \"" + path + "\"");
    // A missing target is stored as null too, so bound_[i] keeps matching tracks[i] in
    // applyPose().
    bound_.emplace_back(target);
  }
}

void Animator::applyPose() {
  if (!clip_) return;
  for (std::size_t i = 0; i < bound_.size() && i < clip_->tracks.size(); ++i) {
    Transform* target = bound_[i].get();
    if (!target || clip_->tracks[i].keys.empty()) continue;
    const glm::vec3 v = clip_->sample(i, time_);
    if (clip_->tracks[i].property == AnimationClip::Property::LocalPosition)
      target->setLocalPosition(v);
    else
      target->setLocalRotation(Transform::quatFromEuler(v));
  }
}

bool Animator::current(unsigned serial) const {
  return serial_ == serial && isActiveAndEnabled();
}

bool Animator::fire(std::size_t event, unsigned serial) {
  // Copies, because a receiver may change the state and with it clip_ while the loop below still
  // needs both texts.
  const std::string operation = clip_->events[event].call;
  const std::string argText = clip_->events[event].arg;
  Ref<Animator> self(this);
  std::vector<Ref<Component>> receivers;
  // Held as Refs in a separate list, since a called operation may add or destroy components; the
  // ones destroyed turn null and are skipped.
  for (const auto& c : gameObject().components()) receivers.emplace_back(c.get());
  int called = 0;
  for (const Ref<Component>& r : receivers) {
    if (!r) continue;
    const Operations::Operation* op = Operations::find(typeid(*r.get()), operation);
    if (!op) continue;
    OperationArg arg;
    if (!argFor(op->arg, argText, arg)) {
      warnOnce("arg:" + operation, ": event argument \"" + argText + "\" does not fit \"" + operation + "\"");
      continue;
    }
    const Operations::Fn call = op->call;  // the table may grow while it runs
    call(*r, arg);
    ++called;
  }
  if (!self) return false;
  if (called == 0)
    warnOnce("event:" + operation, ": no component offers the event operation \"" + operation + "\"");
  return current(serial);
}

void Animator::advance(float deltaTime) {
  if (!clip_) return;
  const AnimationClip& clip = *clip_;
  const unsigned serial = serial_;
  // A negative speed gives 0, so clips stand still rather than run backwards.
  const float dt = std::max(deltaTime * speed_, 0.0f);
  const float duration = clip.duration;

  // Fires the pending events up to `until`, each with the animator's time at the event.
  auto fireUntil = [&](float until) {
    while (nextEvent_ < order_.size() && clip.events[order_[nextEvent_]].time <= until) {
      const std::size_t event = order_[nextEvent_++];
      // Receivers see the event's own time; the clamp keeps time_ from moving back or past
      // `until`.
      if (duration > 0.0f) time_ = std::clamp(clip.events[event].time, time_, std::max(until, time_));
      if (!fire(event, serial)) return false;
    }
    return true;
  };

  if (duration <= 0.0f) {
    // Without a length, all events fire on the first advance; later ones find nextEvent_ at the
    // end and only write the pose.
    if (!fireUntil(std::numeric_limits<float>::infinity())) return;
    time_ = 0.0f;
  } else if (!clip.loop) {
    const float until = std::min(time_ + dt, duration);
    if (!fireUntil(until)) return;
    time_ = until;
  } else {
    float remaining = dt;
    for (int wraps = 0;; ++wraps) {
      // With a 1 s loop at 0.75 and a step of 0.5, end is 1.25: events up to 1 fire, loops_ goes
      // up by one, and the second round runs from 0 to the remaining 0.25. An end exactly on the
      // duration also wraps, leaving time_ at 0.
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
        // The whole loops left are counted but their events are not fired; the remainder is
        // shorter than the duration, so the next round ends the loop.
        loops_ += static_cast<int>(remaining / duration);
        remaining = std::fmod(remaining, duration);
      }
    }
  }
  applyPose();
}

void Animator::OnEnable() {
  scene().system<AnimatorSystem>().add(*this);
  // state_ stays set through a disable, so enabling again resumes where it stopped instead of
  // starting over.
  if (state_ < 0 && !states_.empty()) play(defaultState_.empty() ? states_.front().first : defaultState_);
}

void Animator::OnDisable() {
  if (auto* system = scene().findSystem<AnimatorSystem>()) system->remove(*this);
}

}  // namespace engine
