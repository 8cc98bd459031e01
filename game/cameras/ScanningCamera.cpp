/*
 * Pairs the scanning animation with drag input: On activates the drag camera and Off deactivates
 * it, so a switch ends dragging before the next view's On runs.
 */
#include "game/cameras/ScanningCamera.h"

#include "engine/anim/Animator.h"
#include "engine/rig/StateDrivenCamera.h"
#include "engine/rig/VirtualCamera.h"
#include "game/cameras/DragCamera.h"

namespace game {

ScanningCamera::ScanningCamera(engine::Ref<engine::Animator> i_main, engine::Ref<DragCamera> i_dragCamera,
                               engine::Ref<engine::VirtualCamera> i_virtualCamera,
                               engine::Ref<engine::StateDrivenCamera> i_stateDrivenCamera)
    : BaseMode(i_main),
      _dragCamera(i_dragCamera),
      _stateDrivenCamera(i_stateDrivenCamera),
      _virtualCamera(i_virtualCamera) {}

void ScanningCamera::On() {
  _main->play("Scanning");
  _dragCamera->Active(true);
  // Off does not put the old blend back, so this value holds until other code sets another.
  _stateDrivenCamera->setDefaultBlend(0.01f);
}

void ScanningCamera::Off() {
  _dragCamera->Active(false);
}

}  // namespace game
