/*
 * Picks a child camera from the animator's state and produces the pose to show, blended when the
 * choice changes. RigSystem calls updateRig() after the virtual cameras have moved, then reads
 * pose(), liveChild() and hasPose(). The blend starts from the last pose produced, so pose_ is
 * both the output and the start of the next blend.
 */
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

// A state has at most one entry when added here: mapping it again replaces its camera.
void StateDrivenCamera::map(const std::string& state, VirtualCamera& camera) {
  for (auto& [name, mapped] : states_) {
    if (name == state) {
      mapped = Ref<VirtualCamera>(camera);
      return;
    }
  }
  states_.emplace_back(state, Ref<VirtualCamera>(camera));
}

VirtualCamera* StateDrivenCamera::cameraFor(const std::string& state) const {
  for (const auto& [name, camera] : states_)
    if (name == state) return camera.get();
  return nullptr;
}

void StateDrivenCamera::addBlend(const std::string& from, const std::string& to, float seconds, Ease ease) {
  blends_.push_back(CustomBlend{from, to, seconds, ease});
}

void StateDrivenCamera::clearBlends() {
  blends_.clear();
}

std::optional<StateDrivenCamera::Blend> StateDrivenCamera::blendFor(const std::string& from,
                                                                    const std::string& to) const {
  // Lower rank wins: exact pair, any-to-this, this-to-any, any-to-any.
  const CustomBlend* best = nullptr;
  // One above the worst possible rank, 3, so any matching blend is accepted.
  int bestRank = 4;
  for (const CustomBlend& b : blends_) {
    const bool fromAny = b.from == "*";
    const bool toAny = b.to == "*";
    if (!(fromAny || b.from == from) || !(toAny || b.to == to)) continue;
    // For A to B, the entry "*" to "B" ranks 1 and "A" to "*" ranks 2, so the first wins. Among
    // equal ranks the entry added earlier stays, since only a lower rank replaces it.
    const int rank = (fromAny ? 1 : 0) + (toAny ? 2 : 0);
    if (rank < bestRank) {
      bestRank = rank;
      best = &b;
      if (rank == 0) break;
    }
  }
  if (!best) return std::nullopt;
  return Blend{best->seconds, best->ease};
}

std::vector<VirtualCamera*> StateDrivenCamera::childCameras() const {
  std::vector<VirtualCamera*> out;
  for (Transform* child : transform().children())
    for (VirtualCamera* camera : child->gameObject().componentsOf<VirtualCamera>())
      if (camera->isActiveAndEnabled()) out.push_back(camera);
  return out;
}

float StateDrivenCamera::blendProgress() const {
  // A cut counts as finished, which also avoids dividing by zero.
  if (blendDuration_ <= 0.0f) return 1.0f;
  // The last step can overshoot: 2.1 s into a 2 s blend still reports 1.
  return std::clamp(blendTime_ / blendDuration_, 0.0f, 1.0f);
}

VirtualCamera* StateDrivenCamera::chooseCamera() const {
  // A mapped camera need not be a child, but it must be active and enabled; otherwise the choice
  // falls through to the children by priority.
  if (Animator* animator = animatedTarget(); animator && !animator->currentState().empty()) {
    VirtualCamera* mapped = cameraFor(animator->currentState());
    if (mapped && mapped->isActiveAndEnabled()) return mapped;
  }
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : childCameras())
    if (!best || camera->priority() > best->priority()) best = camera;
  return best;
}

// Reports unresolved cameras once per component, however often it is enabled.
void StateDrivenCamera::checkData() {
  if (checked_) return;
  checked_ = true;
  for (const auto& [state, camera] : states_)
    if (!camera)
      log::error("state-driven camera on \"" + gameObject().path() + "\": \"states." + state +
                 "\" names no camera");
}

void StateDrivenCamera::updateRig(float deltaTime) {
  VirtualCamera* next = chooseCamera();
  if (next != live_.get()) {
    // Read before live_ is replaced. With no live camera the name is empty, which "*" still
    // matches.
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
    // Switching in the middle of a blend starts from the mixed pose on screen, so the picture does
    // not jump.
    from_ = pose_;
  }
  // With no camera to show, pose_ and hasPose_ stay as they are, so a camera found later blends
  // from that old pose.
  if (!next) return;

  // Read anew on each update, so the blend follows a target that is itself moving.
  const CameraPose target = next->pose();
  if (blending_) {
    // Time advances in the same update that starts the blend: with 2 s and a step of 0.5 s, the
    // first pose is already at 0.25 before easing.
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
  // Without a pose, the next camera chosen gets a blend duration of 0.
  hasPose_ = false;
  blending_ = false;
}

}  // namespace engine
