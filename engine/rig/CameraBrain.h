#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rig/CameraPose.h"

namespace engine {

class VirtualCamera;

// Sits on the scene's main camera and gives it the rig's live pose after LateUpdate: position and rotation
// go to this object's transform, the field of view is kept here for the renderer to read.
class CameraBrain : public Component {
 public:
  // Vertical, degrees, of the pose written last.
  float fieldOfView() const { return fieldOfView_; }
  // True while a rig camera gives this camera its pose.
  bool driving() const { return driving_; }
  VirtualCamera* liveCamera() const;

  void OnEnable() override;
  void OnDisable() override;

  // The rig stage: called by the RigSystem with the winning pose, or none to leave the camera alone.
  void apply(const CameraPose* pose, VirtualCamera* live);

 private:
  float fieldOfView_ = 60.0f;
  bool driving_ = false;
  Ref<VirtualCamera> live_;
};

}  // namespace engine
