#include "engine/rig/StateDrivenCamera.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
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
  for (auto& i : instructions_) {
    if (i.state == state) {
      i.camera = Ref<VirtualCamera>(camera);
      return;
    }
  }
  instructions_.push_back(Instruction{state, Ref<VirtualCamera>(camera)});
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
    for (const auto& i : instructions_)
      if (i.state == animator->currentState() && i.camera && i.camera->isActiveAndEnabled())
        return i.camera.get();
  }
  // A state without a camera of its own shows the first child of the highest priority.
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : childCameras())
    if (!best || camera->priority() > best->priority()) best = camera;
  return best;
}

const StateDrivenCamera::Blend* StateDrivenCamera::findBlend(const std::string& from,
                                                             const std::string& to) const {
  const Blend* anyToThis = nullptr;
  const Blend* thisToAny = nullptr;
  const Blend* anyToAny = nullptr;
  for (const Blend& b : customBlends_) {
    const bool fromAny = b.from == "*";
    const bool toAny = b.to == "*";
    if (b.from == from && b.to == to) return &b;
    if (fromAny && b.to == to && !anyToThis) anyToThis = &b;
    if (b.from == from && toAny && !thisToAny) thisToAny = &b;
    if (fromAny && toAny && !anyToAny) anyToAny = &b;
  }
  if (anyToThis) return anyToThis;
  if (thisToAny) return thisToAny;
  return anyToAny;
}

void StateDrivenCamera::updateRig(float deltaTime) {
  VirtualCamera* next = chooseCamera();
  if (next != live_.get()) {
    const std::string fromName = live_ ? live_->gameObject().name() : std::string();
    live_ = Ref<VirtualCamera>(next);
    float duration = defaultBlend_;
    blendEase_ = defaultBlendEase_;
    if (next) {
      if (const Blend* custom = findBlend(fromName, next->gameObject().name())) {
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
