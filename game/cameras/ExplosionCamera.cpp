/*
 * Plays the explosion view and puts its target point back afterwards. The constructor records the
 * point's position and the follow offset, so it has to run before a shot moves them.
 */
#include "game/cameras/ExplosionCamera.h"

#include "engine/anim/Animator.h"
#include "engine/rig/StateDrivenCamera.h"
#include "engine/rig/VirtualCamera.h"

namespace game {

ExplosionCamera::ExplosionCamera(engine::Ref<engine::Animator> i_main,
                                 engine::Ref<engine::VirtualCamera> i_explosionVirtualCamera,
                                 engine::Ref<engine::VirtualCamera> i_aimingVirtualCamera,
                                 engine::Ref<engine::StateDrivenCamera> i_stateDrivenCamera)
    : BaseMode(i_main),
      _explosionVirtualCamera(i_explosionVirtualCamera),
      _aimingVirtualCamera(i_aimingVirtualCamera),
      _stateDrivenCamera(i_stateDrivenCamera),
      _transposer(_explosionVirtualCamera->body()),
      _initTarget(_explosionVirtualCamera->follow()),
      _iniOffset(_transposer->followOffset()) {
  // The camera may have no follow target; the same null check guards each later move of the point.
  if (_initTarget) _initPosition = _initTarget->position();
}

void ExplosionCamera::On() {
  _main->play("ExplosionCamera");
}

void ExplosionCamera::Off() {
  if (_initTarget) _initTarget->setPosition(_initPosition);
  // This short blend stays on the shared rig until another mode sets its own, as
  // BulletFollowCamera::On does with 1.5.
  _stateDrivenCamera->setDefaultBlend(0.01f);
}

// Goes further than Off by also restoring the follow target and offset, but leaves the blend
// alone.
void ExplosionCamera::Reset() {
  if (_initTarget) _initTarget->setPosition(_initPosition);
  _explosionVirtualCamera->setFollow(_initTarget.get());
  _transposer->setFollowOffset(_iniOffset);
}

}  // namespace game
