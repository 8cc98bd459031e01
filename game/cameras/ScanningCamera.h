#pragma once

#include "engine/core/Ref.h"
#include "game/cameras/CameraMode.h"

namespace engine {
class StateDrivenCamera;
class VirtualCamera;
}  // namespace engine

namespace game {

class DragCamera;

// The scanning view: the player pans it with a finger.
class ScanningCamera : public CameraMode {
 public:
  ScanningCamera(engine::Ref<engine::Animator> i_main, engine::Ref<DragCamera> i_dragCamera,
                 engine::Ref<engine::VirtualCamera> i_virtualCamera,
                 engine::Ref<engine::StateDrivenCamera> i_stateDrivenCamera);

  void On() override;
  void Off() override;

 private:
  engine::Ref<DragCamera> _dragCamera;
  engine::Ref<engine::StateDrivenCamera> _stateDrivenCamera;
  engine::Ref<engine::VirtualCamera> _virtualCamera;
};

}  // namespace game
