/*
 * Plays the OnGameStart animation when the start view is switched in; leaving the view takes no
 * work.
 */
#include "game/cameras/OnStartGameMode.h"

#include "engine/anim/Animator.h"
#include "engine/rig/StateDrivenCamera.h"

namespace game {

OnStartGameMode::OnStartGameMode(engine::Ref<engine::Animator> i_main,
                                 engine::Ref<engine::StateDrivenCamera> i_stateDrivenCamera)
    : BaseMode(i_main), _stateDrivenCamera(i_stateDrivenCamera) {}

void OnStartGameMode::On() {
  _main->play("OnGameStart");
}

}  // namespace game
