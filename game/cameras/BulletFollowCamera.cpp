/*
 * Moves one virtual camera between its resting target and the shell in flight. The constructor
 * records the follow target and offset found on the rig, SetFollowTarget replaces both, and
 * ResetCamera restores them, so the mode has to be built before anything else retargets that
 * camera.
 */
#include "game/cameras/BulletFollowCamera.h"

#include "engine/anim/Animator.h"
#include "engine/rig/StateDrivenCamera.h"
#include "engine/rig/VirtualCamera.h"

namespace game {

// Members initialise in declaration order: the virtual camera before _transposer, which is taken
// from it, and _transposer before the offset read through it.
BulletFollowCamera::BulletFollowCamera(engine::Ref<engine::Animator> i_main,
                                       engine::Ref<engine::VirtualCamera> i_bulletFollowVirtualCamera,
                                       ExplosionCamera* i_explosionCamera,
                                       engine::Ref<engine::StateDrivenCamera> i_stateDrivenCamera)
    : BaseMode(i_main),
      _bulletFollowVirtualCamera(i_bulletFollowVirtualCamera),
      _stateDrivenCamera(i_stateDrivenCamera),
      _explosionCamera(i_explosionCamera),
      _transposer(_bulletFollowVirtualCamera->body()),
      _initTarget(_bulletFollowVirtualCamera->follow()),
      _initoOffset(_transposer->followOffset()) {}

void BulletFollowCamera::On() {
  _main->play("BulletFollow");
  _stateDrivenCamera->setDefaultBlend(1.5f);
}

void BulletFollowCamera::SetFollowTarget(engine::Transform& i_followTarget) {
  // A camera at (0, 10, -5) and a shell at (0, 2, 0) give the offset (0, 8, -5).
  _transposer->setFollowOffset(_bulletFollowVirtualCamera->worldPosition() - i_followTarget.position());
  _bulletFollowVirtualCamera->setFollow(&i_followTarget);
  _bulletFollowVirtualCamera->setLookAt(&i_followTarget);
}

void BulletFollowCamera::ResetCamera() {
  _transposer->setFollowOffset(_initoOffset);
  _bulletFollowVirtualCamera->setFollow(_initTarget.get());
  _bulletFollowVirtualCamera->setLookAt(_initTarget.get());
}

}  // namespace game
