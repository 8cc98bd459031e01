#include "engine/rig/StateDrivenCamera.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/rig/RigSystem.h"
#include "engine/rig/VirtualCamera.h"

namespace engine {

Animator* StateDrivenCamera::animatedTarget() const {
  return animatedTarget_.get();
}

void StateDrivenCamera::setAnimatedTarget(Animator* animator) {
  animatedTarget_ = Ref<Animator>(animator);
}

VirtualCamera* StateDrivenCamera::liveChild() const {
  return live_.get();
}

void StateDrivenCamera::map(const std::string& state, VirtualCamera& camera) {
  const std::size_t n = std::min(states_.size(), cameras_.size());
  states_.resize(n);
  cameras_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (states_[i] == state) {
      cameras_[i] = Ref<VirtualCamera>(camera);
      return;
    }
  }
  states_.push_back(state);
  cameras_.emplace_back(&camera);
}

VirtualCamera* StateDrivenCamera::cameraFor(const std::string& state) const {
  const std::size_t n = std::min(states_.size(), cameras_.size());
  for (std::size_t i = 0; i < n; ++i)
    if (states_[i] == state) return cameras_[i].get();
  return nullptr;
}

void StateDrivenCamera::addBlend(const std::string& from, const std::string& to, float seconds, Ease ease) {
  const std::size_t n = std::min({blendFrom_.size(), blendTo_.size(), blendTimes_.size()});
  blendFrom_.resize(n);
  blendTo_.resize(n);
  blendTimes_.resize(n);
  blendEases_.resize(n, Ease::InOutSine);
  blendFrom_.push_back(from);
  blendTo_.push_back(to);
  blendTimes_.push_back(seconds);
  blendEases_.push_back(ease);
}

void StateDrivenCamera::clearBlends() {
  blendFrom_.clear();
  blendTo_.clear();
  blendTimes_.clear();
  blendEases_.clear();
}

std::optional<StateDrivenCamera::Blend> StateDrivenCamera::blendFor(const std::string& from,
                                                                    const std::string& to) const {
  const std::size_t n = std::min({blendFrom_.size(), blendTo_.size(), blendTimes_.size()});
  // Lower rank wins: exact pair, any-to-this, this-to-any, any-to-any.
  int best = -1;
  int bestRank = 4;
  for (std::size_t i = 0; i < n && bestRank > 0; ++i) {
    const bool fromAny = blendFrom_[i] == "*";
    const bool toAny = blendTo_[i] == "*";
    const bool fromHit = fromAny || blendFrom_[i] == from;
    const bool toHit = toAny || blendTo_[i] == to;
    if (!fromHit || !toHit) continue;
    const int rank = (fromAny ? 1 : 0) + (toAny ? 2 : 0);
    if (rank < bestRank) {
      bestRank = rank;
      best = static_cast<int>(i);
    }
  }
  if (best < 0) return std::nullopt;
  const Ease ease = best < static_cast<int>(blendEases_.size()) ? blendEases_[best] : Ease::InOutSine;
  return Blend{blendTimes_[best], ease};
}

std::vector<VirtualCamera*> StateDrivenCamera::childCameras() const {
  std::vector<VirtualCamera*> out;
  for (Transform* child : transform().children())
    for (VirtualCamera* camera : child->gameObject().getComponents<VirtualCamera>())
      if (camera->isActiveAndEnabled()) out.push_back(camera);
  return out;
}

float StateDrivenCamera::blendProgress() const {
  if (blendDuration_ <= 0.0f) return 1.0f;
  return std::clamp(blendTime_ / blendDuration_, 0.0f, 1.0f);
}

VirtualCamera* StateDrivenCamera::chooseCamera() const {
  if (Animator* animator = animatedTarget(); animator && !animator->currentState().empty()) {
    VirtualCamera* mapped = cameraFor(animator->currentState());
    if (mapped && mapped->isActiveAndEnabled()) return mapped;
  }
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : childCameras())
    if (!best || camera->priority() > best->priority()) best = camera;
  return best;
}

void StateDrivenCamera::checkData() {
  if (checked_) return;
  checked_ = true;
  const std::string where = "state-driven camera on \"" + gameObject().path() + "\": ";
  auto entries = [](const char* field, std::size_t n) {
    return "\"" + std::string(field) + "\" has " + std::to_string(n) + " entries";
  };
  if (states_.size() != cameras_.size())
    log::error(where + entries("states", states_.size()) + ", " + entries("cameras", cameras_.size()));
  for (std::size_t i = 0; i < std::min(states_.size(), cameras_.size()); ++i)
    if (!cameras_[i]) log::error(where + "\"cameras\"[" + std::to_string(i) + "] is empty");
  if (blendTo_.size() != blendFrom_.size() || blendTimes_.size() != blendFrom_.size() ||
      blendEases_.size() > blendFrom_.size())
    log::error(where + entries("blendFrom", blendFrom_.size()) + ", " + entries("blendTo", blendTo_.size()) +
               ", " + entries("blendTimes", blendTimes_.size()) + ", " +
               entries("blendEases", blendEases_.size()));
}

void StateDrivenCamera::updateRig(float deltaTime) {
  VirtualCamera* next = chooseCamera();
  if (next != live_.get()) {
    const std::string fromName = live_ ? live_->gameObject().name() : std::string();
    blendFromCamera_ = live_;
    live_ = Ref<VirtualCamera>(next);
    float duration = defaultBlend_;
    blendEase_ = defaultBlendEase_;
    if (next) {
      if (const auto custom = blendFor(fromName, next->gameObject().name())) {
        duration = custom->time;
        blendEase_ = custom->ease;
      }
    }
    // The first camera has nothing to blend from.
    blending_ = next && hasPose_ && duration > 0.0f;
    blendDuration_ = blending_ ? duration : 0.0f;
    blendTime_ = 0.0f;
    from_ = pose_;
  }
  if (!next) return;

  const CameraPose target = next->pose();
  if (blending_) {
    blendTime_ += deltaTime;
    if (blendTime_ >= blendDuration_) blending_ = false;
  }
  pose_ = blending_ ? CameraPose::blend(from_, target, applyEase(blendEase_, blendTime_ / blendDuration_))
                    : target;
  hasPose_ = true;
}

void StateDrivenCamera::OnEnable() {
  checkData();
  scene().system<RigSystem>().add(*this);
}

void StateDrivenCamera::OnDisable() {
  if (auto* rig = scene().findSystem<RigSystem>()) rig->remove(*this);
  // Coming back it cuts to whatever is live then.
  live_ = nullptr;
  hasPose_ = false;
  blending_ = false;
}

}  // namespace engine
