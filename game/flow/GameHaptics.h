#pragma once

#include "engine/services/Haptics.h"

namespace game {

// The one door from the game's logic to the device's haptics. The app hands in the run's service before
// the game scene loads; without one (tests) a silent local service counts the patterns.
class GameHaptics {
 public:
  static engine::Haptics& haptics();
  // nullptr: back to the silent local service.
  static void setHaptics(engine::Haptics* haptics);
};

}  // namespace game
