/*
 * Holds the camera modes in unique pointers and lends them out as raw pointers, so a caller picks
 * a mode from an accessor and hands it back to SwitchCamera. Awake creates the modes; before it
 * runs, the mode accessors return null. The mode types are only forward-declared here, which keeps
 * their headers out of every file that includes this one.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/cameras/CameraMode.h"

namespace engine {
class StateDrivenCamera;
class VirtualCamera;
}  // namespace engine

namespace game {

class AimingCamera;
class BulletFollowCamera;
class CameraShake;
class DragCamera;
class ExplosionCamera;
class OnStartGameMode;
class ScanningCamera;
class UIManager;

// Owns the five camera modes and keeps one current; nothing else chooses the rig's camera.
class CameraManager : public engine::Component {
 public:
  static void Register();

  CameraManager();
  // Defined in the .cpp, where the mode types are complete, because unique_ptr cannot delete a
  // type that is only declared.
  ~CameraManager() override;

  void inject(engine::Container& container) override;
  void Awake() override;

  void SwitchCamera(CameraMode* i_baseCamera);

  AimingCamera* aimingCamera() const { return _aimingCameraMode.get(); }
  BulletFollowCamera* bulletFollowCamera() const { return _bulletFollowCameraMode.get(); }
  ExplosionCamera* explosionCamera() const { return _explosionCameraMode.get(); }
  ScanningCamera* scanningCamera() const { return _scanningCameraMode.get(); }
  OnStartGameMode* onStartGameMode() const { return _onStartGameMode.get(); }
  CameraMode* currentCamera() const { return _currentCamera; }
  // Dereferences the field unchecked, so it may be called only once _cameraShake is set.
  CameraShake& cameraShake() const { return *_cameraShake; }

 private:
  // The aiming mode keeps raw pointers to the bullet-follow and explosion modes; replacing either
  // object after Awake would leave those pointers dangling.
  std::unique_ptr<AimingCamera> _aimingCameraMode;
  std::unique_ptr<BulletFollowCamera> _bulletFollowCameraMode;
  std::unique_ptr<ExplosionCamera> _explosionCameraMode;
  std::unique_ptr<ScanningCamera> _scanningCameraMode;
  std::unique_ptr<OnStartGameMode> _onStartGameMode;

  engine::Ref<DragCamera> _dragCamera;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<CameraShake> _cameraShake;
  engine::Ref<engine::StateDrivenCamera> _stateDrivenCamera;
  engine::Ref<engine::VirtualCamera> _bulletFollowCamera;
  engine::Ref<engine::VirtualCamera> _onStartGamVirtualCamera;
  engine::Ref<engine::VirtualCamera> _explosionCamera;
  engine::Ref<engine::VirtualCamera> _aimingCamera;
  engine::Ref<engine::VirtualCamera> _scanningCamera;
  // Not owned, and null until the first switch.
  CameraMode* _currentCamera = nullptr;
  engine::Ref<UIManager> _uiManager;
};

}  // namespace game
