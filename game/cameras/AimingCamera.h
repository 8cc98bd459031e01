#pragma once

#include "engine/core/Ref.h"
#include "game/cameras/CameraMode.h"

namespace engine {
class StateDrivenCamera;
}

namespace game {

class BulletFollowCamera;
class ExplosionCamera;

// The aiming view behind the mortar. Entering it also puts the shell-follow camera back.
class AimingCamera : public CameraMode {
 public:
  AimingCamera(engine::Ref<engine::Animator> i_main, BulletFollowCamera* i_bulletFollow,
               ExplosionCamera* i_explosionCamera,
               engine::Ref<engine::StateDrivenCamera> i_stateDrivenCamera);

  void On() override;
  void Off() override {}

 private:
  BulletFollowCamera* bulletFollow;
  ExplosionCamera* _explosionCamera;
  engine::Ref<engine::StateDrivenCamera> _stateDrivenCamera;
};

}  // namespace game
