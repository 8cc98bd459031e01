/*
 * Takes the pose that RigSystem picks and writes it to the object's transform and a stored field
 * of view, while registered from enable to disable.
 */
#include "engine/rig/CameraBrain.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/rig/RigSystem.h"
#include "engine/rig/VirtualCamera.h"

namespace engine {

VirtualCamera* CameraBrain::liveCamera() const {
  return live_.get();
}

void CameraBrain::apply(const CameraPose* pose, VirtualCamera* live) {
  live_ = Ref<VirtualCamera>(live);
  driving_ = pose != nullptr;
  // Without a pose, the transform and field of view keep their last values.
  if (!pose) return;
  transform().setPosition(pose->position);
  transform().setRotation(pose->rotation);
  fieldOfView_ = pose->fieldOfView;
}

void CameraBrain::OnEnable() {
  scene().system<RigSystem>().add(*this);
}

void CameraBrain::OnDisable() {
  if (auto* rig = scene().findSystem<RigSystem>()) rig->remove(*this);
  driving_ = false;
}

}  // namespace engine
