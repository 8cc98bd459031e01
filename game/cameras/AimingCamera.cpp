/*
 * Enters the aiming view by playing the "Aiming" state, after having the shell-follow camera drop
 * its last shell; the pointer to that camera is used unchecked, so it must be non-null and outlive
 * this mode.
 */
#include "game/cameras/AimingCamera.h"

#include "engine/anim/Animator.h"
#include "engine/rig/StateDrivenCamera.h"
#include "game/cameras/BulletFollowCamera.h"

namespace game {

AimingCamera::AimingCamera(engine::Ref<engine::Animator> i_main, BulletFollowCamera* i_bulletFollow,
                           ExplosionCamera* i_explosionCamera,
                           engine::Ref<engine::StateDrivenCamera> i_stateDrivenCamera)
    : BaseMode(i_main),
      bulletFollow(i_bulletFollow),
      _explosionCamera(i_explosionCamera),
      _stateDrivenCamera(i_stateDrivenCamera) {}

void AimingCamera::On() {
  bulletFollow->ResetCamera();
  _main->play("Aiming");
}

}  // namespace game
