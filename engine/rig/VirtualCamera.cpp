/*
 * Places a camera's transform on each updateRig() call and derives the pose handed on from it.
 * updateRig() moves the transform, aims it, then advances the noise; pose() adds the noise offsets
 * to a copy, so shake never feeds into the next placement. OnEnable() and OnDisable() add the
 * camera to the scene's RigSystem and take it out again.
 */
#include "engine/rig/VirtualCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/rig/BodyStage.h"
#include "engine/rig/NoiseStage.h"
#include "engine/rig/RigSystem.h"

namespace engine {

Transform* VirtualCamera::follow() const {
  return follow_.get();
}

void VirtualCamera::setFollow(Transform* target) {
  follow_ = Ref<Transform>(target);
}

Transform* VirtualCamera::lookAt() const {
  return lookAt_.get();
}

void VirtualCamera::setLookAt(Transform* target) {
  lookAt_ = Ref<Transform>(target);
}

BodyStage& VirtualCamera::body() {
  if (BodyStage* b = gameObject().getComponent<BodyStage>()) return *b;
  return gameObject().addComponent<BodyStage>();
}

NoiseStage& VirtualCamera::noise() {
  if (NoiseStage* n = gameObject().getComponent<NoiseStage>()) return *n;
  return gameObject().addComponent<NoiseStage>();
}

glm::vec3 VirtualCamera::worldPosition() const {
  return transform().position();
}

CameraPose VirtualCamera::pose() const {
  const Transform& t = transform();
  CameraPose p{t.position(), t.rotation(), fieldOfView_};
  const NoiseStage* noise = gameObject().getComponent<NoiseStage>();
  // Missing, zero-gain or disabled noise yields the bare placement.
  if (!noise || noise->amplitudeGain() == 0.0f || !noise->enabled()) return p;
  // The offset is in camera space, so it is turned by the rotation before that rotation is itself
  // shaken below.
  p.position += p.rotation * noise->positionOffset();
  p.rotation = glm::normalize(p.rotation * Transform::quatFromEuler(noise->rotationOffset()));
  return p;
}

void VirtualCamera::updateRig(float deltaTime) {
  Transform& t = transform();
  if (Transform* target = follow()) {
    const BodyStage* b = gameObject().getComponent<BodyStage>();
    t.setPosition(target->position() + (b ? b->followOffset() : glm::vec3(0.0f)));
  }
  // Aiming follows the move, because the direction depends on the new position.
  if (Transform* target = lookAt()) t.lookAt(target->position());
  if (NoiseStage* n = gameObject().getComponent<NoiseStage>()) n->advance(deltaTime);
}

void VirtualCamera::OnEnable() {
  scene().system<RigSystem>().add(*this);
}

void VirtualCamera::OnDisable() {
  if (auto* rig = scene().findSystem<RigSystem>()) rig->remove(*this);
}

}  // namespace engine
