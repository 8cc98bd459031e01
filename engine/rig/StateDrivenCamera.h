#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rig/CameraPose.h"
#include "engine/tween/Ease.h"

namespace engine {

class Animator;
class VirtualCamera;

// Makes one of its child virtual cameras live according to the current state of an animator. When the
// camera changes it blends from the pose shown at that moment to the new camera: over the default blend
// time, or as a custom blend names for that pair of cameras. A state without a camera of its own shows the
// child of the highest priority (the first of them in sibling order).
class StateDrivenCamera : public Component {
 public:
  struct Blend {
    float time = 0.0f;  // 0 cuts
    Ease ease = Ease::InOutSine;
  };
  // Scene data: one custom blend, {"from", "to", "seconds", "ease"}.
  struct CustomBlend {
    std::string from;
    std::string to;
    float seconds = 0.0f;
    Ease ease = Ease::InOutSine;
  };

  Animator* animatedTarget() const;
  void setAnimatedTarget(Animator* animator);

  void map(const std::string& state, VirtualCamera& camera);
  VirtualCamera* cameraFor(const std::string& state) const;

  float defaultBlend() const { return defaultBlend_; }
  void setDefaultBlend(float seconds) { defaultBlend_ = seconds; }
  Ease defaultBlendEase() const { return defaultBlendEase_; }
  void setDefaultBlendEase(Ease ease) { defaultBlendEase_ = ease; }
  // Cameras by object name; "*" stands for any camera. The exact pair wins, then any-to-this, then
  // this-to-any, then any-to-any.
  void addBlend(const std::string& from, const std::string& to, float seconds, Ease ease = Ease::InOutSine);
  void clearBlends();
  std::optional<Blend> blendFor(const std::string& from, const std::string& to) const;

  int priority() const { return priority_; }
  void setPriority(int priority) { priority_ = priority; }

  // Enabled virtual cameras directly under this object, in sibling order.
  std::vector<VirtualCamera*> childCameras() const;
  VirtualCamera* liveChild() const;
  bool isBlending() const { return blending_; }
  // The blend that runs or ran last: its length in seconds (0 for a cut) and progress from 0 to 1.
  float blendDuration() const { return blendDuration_; }
  float blendProgress() const;
  // The camera live before the blend that runs or ran last (null when it started from none).
  VirtualCamera* blendFrom() const { return blendFromCamera_.get(); }
  bool hasPose() const { return hasPose_; }
  const CameraPose& pose() const { return pose_; }

  void OnEnable() override;
  void OnDisable() override;

  // The rig stage, after the virtual cameras moved: called by the RigSystem.
  void updateRig(float deltaTime);

 private:
  friend void registerRigComponents();

  VirtualCamera* chooseCamera() const;
  void checkData();

  // Scene data: the camera each state shows, by state name.
  Ref<Animator> animatedTarget_;
  std::vector<std::pair<std::string, Ref<VirtualCamera>>> states_;
  float defaultBlend_ = 2.0f;
  Ease defaultBlendEase_ = Ease::InOutSine;
  std::vector<CustomBlend> blends_;
  int priority_ = 10;

  bool checked_ = false;
  Ref<VirtualCamera> live_;
  Ref<VirtualCamera> blendFromCamera_;
  bool hasPose_ = false;
  CameraPose pose_;
  CameraPose from_;
  bool blending_ = false;
  float blendTime_ = 0.0f;
  float blendDuration_ = 0.0f;
  Ease blendEase_ = Ease::InOutSine;
};

}  // namespace engine
