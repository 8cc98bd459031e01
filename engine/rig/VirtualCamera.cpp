#include "engine/rig/VirtualCamera.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/rig/RigSystem.h"

namespace engine {

glm::vec3 VirtualCamera::worldPosition() const {
  return transform().position();
}

CameraPose VirtualCamera::pose() const {
  const Transform& t = transform();
  CameraPose p{t.position(), t.rotation(), fieldOfView_};
  if (noise_.amplitudeGain() == 0.0f) return p;
  const glm::vec3 shift = noise_.positionOffset();
  const glm::vec3 turn = noise_.rotationOffset();
  p.position += p.rotation * shift;
  p.rotation = glm::normalize(p.rotation * Transform::quatFromEuler(turn));
  return p;
}

void VirtualCamera::updateRig(float deltaTime) {
  Transform& t = transform();
  if (Transform* target = follow()) t.setPosition(target->position() + body_.followOffset());
  if (Transform* target = lookAt()) t.lookAt(target->position());
  noise_.advance(deltaTime);
}

void VirtualCamera::OnEnable() {
  scene().system<RigSystem>().add(*this);
}

void VirtualCamera::OnDisable() {
  if (auto* rig = scene().findSystem<RigSystem>()) rig->remove(*this);
}

}  // namespace engine
