#pragma once

#include <string>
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
// time, or as a custom blend names for that pair of cameras.
class StateDrivenCamera : public Component {
 public:
  struct Instruction {
    std::string state;
    Ref<VirtualCamera> camera;
  };
  // Cameras by object name; "*" stands for any camera. A time of 0 cuts.
  struct Blend {
    std::string from;
    std::string to;
    float time = 0.0f;
    Ease ease = Ease::InOutSine;
  };

  Animator* animatedTarget() const;
  void setAnimatedTarget(Animator* animator);

  const std::vector<Instruction>& instructions() const { return instructions_; }
  void setInstructions(std::vector<Instruction> instructions) { instructions_ = std::move(instructions); }
  void map(const std::string& state, VirtualCamera& camera);

  float defaultBlend() const { return defaultBlend_; }
  void setDefaultBlend(float seconds) { defaultBlend_ = seconds; }
  Ease defaultBlendEase() const { return defaultBlendEase_; }
  void setDefaultBlendEase(Ease ease) { defaultBlendEase_ = ease; }
  const std::vector<Blend>& customBlends() const { return customBlends_; }
  void setCustomBlends(std::vector<Blend> blends) { customBlends_ = std::move(blends); }

  int priority() const { return priority_; }
  void setPriority(int priority) { priority_ = priority; }

  // Enabled virtual cameras directly under this object, in sibling order.
  std::vector<VirtualCamera*> childCameras() const;
  VirtualCamera* liveChild() const;
  bool isBlending() const { return blending_; }
  // The blend that runs or ran last: its length in seconds (0 for a cut) and progress from 0 to 1.
  float blendDuration() const { return blendDuration_; }
  float blendProgress() const;
  bool hasPose() const { return hasPose_; }
  const CameraPose& pose() const { return pose_; }

  void OnEnable() override;
  void OnDisable() override;

  // The rig stage, after the virtual cameras moved: called by the RigSystem.
  void updateRig(float deltaTime);

 private:
  VirtualCamera* chooseCamera() const;
  const Blend* findBlend(const std::string& from, const std::string& to) const;

  Ref<Animator> animatedTarget_;
  std::vector<Instruction> instructions_;
  float defaultBlend_ = 2.0f;
  Ease defaultBlendEase_ = Ease::InOutSine;
  std::vector<Blend> customBlends_;
  int priority_ = 10;

  Ref<VirtualCamera> live_;
  bool hasPose_ = false;
  CameraPose pose_;
  CameraPose from_;
  bool blending_ = false;
  float blendTime_ = 0.0f;
  float blendDuration_ = 0.0f;
  Ease blendEase_ = Ease::InOutSine;
};

}  // namespace engine
