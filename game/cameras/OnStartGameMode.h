/*
 * Declares a camera mode with entry work alone: its Off is empty, so whatever On started lasts
 * until the next mode's On replaces it.
 */
#pragma once

#include "engine/core/Ref.h"
#include "game/cameras/CameraMode.h"

namespace engine {
class StateDrivenCamera;
}

namespace game {

// The start screen's view.
class OnStartGameMode : public CameraMode {
 public:
  OnStartGameMode(engine::Ref<engine::Animator> i_main,
                  engine::Ref<engine::StateDrivenCamera> i_stateDrivenCamera);

  void On() override;
  void Off() override {}

 private:
  engine::Ref<engine::StateDrivenCamera> _stateDrivenCamera;
};

}  // namespace game
