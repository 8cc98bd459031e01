#pragma once

#include "engine/core/Event.h"

namespace game {

// The control panel: aiming sliders and the play, fire, scanning and shop buttons.
class PlayerJoystick {
 public:
  // true when the player enters the scanning view, false when they leave it.
  static inline engine::Event<bool> onScanModeEnter;
};

}  // namespace game
