/*
 * Binds the rig's components to named fields, builds the camera modes over them in Awake and
 * changes modes through SwitchCamera. The container has to be injected before Awake, which already
 * calls the UI manager. The modes share one animator and one state-driven camera, so a state
 * played or a blend set by one mode acts on the rig the others use.
 */
#include "game/cameras/CameraManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "engine/rig/StateDrivenCamera.h"
#include "engine/rig/VirtualCamera.h"
#include "game/cameras/AimingCamera.h"
#include "game/cameras/BulletFollowCamera.h"
#include "game/cameras/CameraShake.h"
#include "game/cameras/DragCamera.h"
#include "game/cameras/ExplosionCamera.h"
#include "game/cameras/OnStartGameMode.h"
#include "game/cameras/ScanningCamera.h"
#include "game/ui/GameInfoUi.h"
#include "game/ui/UIManager.h"

namespace game {

void CameraManager::Register() {
  engine::registerComponent<CameraManager>("CameraManager")
      .field("_dragCamera", &CameraManager::_dragCamera)
      .required()
      .field("_animator", &CameraManager::_animator)
      .required()
      .field("_cameraShake", &CameraManager::_cameraShake)
      .required()
      .field("_stateDrivenCamera", &CameraManager::_stateDrivenCamera)
      .required()
      .field("_bulletFollowCamera", &CameraManager::_bulletFollowCamera)
      .required()
      .field("_onStartGamVirtualCamera", &CameraManager::_onStartGamVirtualCamera)
      .field("_explosionCamera", &CameraManager::_explosionCamera)
      .required()
      .field("_aimingCamera", &CameraManager::_aimingCamera)
      .field("_scanningCamera", &CameraManager::_scanningCamera)
      .required();
}

CameraManager::CameraManager() = default;
CameraManager::~CameraManager() = default;

void CameraManager::inject(engine::Container& container) {
  _uiManager = container.resolve<UIManager>();
}

void CameraManager::Awake() {
  // The modes record the rig's initial targets and offsets now, before any shot changes them.
  const engine::Ref<engine::Animator>& animator = _animator;
  // Built first because the bullet-follow and aiming modes below store its raw pointer; taken any
  // earlier, get() would give null.
  _explosionCameraMode =
      std::make_unique<ExplosionCamera>(animator, _explosionCamera, _aimingCamera, _stateDrivenCamera);
  _bulletFollowCameraMode = std::make_unique<BulletFollowCamera>(
      animator, _bulletFollowCamera, _explosionCameraMode.get(), _stateDrivenCamera);
  _scanningCameraMode =
      std::make_unique<ScanningCamera>(animator, _dragCamera, _scanningCamera, _stateDrivenCamera);
  _onStartGameMode = std::make_unique<OnStartGameMode>(animator, _stateDrivenCamera);
  // Comes after the bullet-follow mode, since its On calls that mode through the pointer passed
  // here without a null check.
  _aimingCameraMode = std::make_unique<AimingCamera>(animator, _bulletFollowCameraMode.get(),
                                                     _explosionCameraMode.get(), _stateDrivenCamera);
  // Sent once, so this class does not report later height changes of the scanning camera.
  _uiManager->gameInfoUi().UpdateAltInfo(_scanningCamera->worldPosition().y);
}

// Takes no ownership: the mode passed in has to stay alive while it is current, as the ones from
// this class's accessors do.
void CameraManager::SwitchCamera(CameraMode* i_baseCamera) {
  SwitchMode(_currentCamera, i_baseCamera);
}

}  // namespace game
