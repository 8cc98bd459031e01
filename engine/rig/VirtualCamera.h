#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rig/BodyStage.h"
#include "engine/rig/CameraPose.h"
#include "engine/rig/NoiseStage.h"

namespace engine {

class Transform;

// A camera placement the rig can make live. Each rig update moves its own transform: to the follow target
// plus the body stage's offset, turned towards the look-at target. The noise stage shakes only the pose it
// hands on, never the transform. Both stages are components on the same object, added when first asked for.
class VirtualCamera : public Component {
 public:
  Transform* follow() const;
  void setFollow(Transform* target);
  Transform* lookAt() const;
  void setLookAt(Transform* target);

  // Among cameras competing for the same place, the highest wins.
  int priority() const { return priority_; }
  void setPriority(int priority) { priority_ = priority; }
  // Vertical, degrees.
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees) { fieldOfView_ = degrees; }

  BodyStage& body();
  NoiseStage& noise();

  // Where the camera stands, as placed by the last rig update.
  glm::vec3 worldPosition() const;
  // The placement with the shake applied.
  CameraPose pose() const;

  void OnEnable() override;
  void OnDisable() override;

  // The rig stage: called by the RigSystem.
  void updateRig(float deltaTime);

 private:
  friend void registerRigComponents();

  Ref<Transform> follow_;
  Ref<Transform> lookAt_;
  int priority_ = 10;
  float fieldOfView_ = 60.0f;
};

}  // namespace engine
