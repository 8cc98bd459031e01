#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/cameras/CameraMode.h"

namespace engine {
class BodyStage;
class StateDrivenCamera;
class VirtualCamera;
}  // namespace engine

namespace game {

class ExplosionCamera;

// Follows the shell in flight.
class BulletFollowCamera : public CameraMode {
 public:
  BulletFollowCamera(engine::Ref<engine::Animator> i_main,
                     engine::Ref<engine::VirtualCamera> i_bulletFollowVirtualCamera,
                     ExplosionCamera* i_explosionCamera,
                     engine::Ref<engine::StateDrivenCamera> i_stateDrivenCamera);

  void On() override;
  void Off() override {}

  // Starts where the camera stands and keeps that offset to the new shell.
  void SetFollowTarget(engine::Transform& i_followTarget);
  void ResetCamera();

 private:
  engine::Ref<engine::VirtualCamera> _bulletFollowVirtualCamera;
  engine::Ref<engine::StateDrivenCamera> _stateDrivenCamera;
  ExplosionCamera* _explosionCamera;
  engine::Ref<engine::BodyStage> _transposer;
  engine::Ref<engine::Transform> _initTarget;
  glm::vec3 _initoOffset;
};

}  // namespace game
