#pragma once

#include "engine/core/Event.h"

namespace game {

// Where the game reports the start, failure and completion of a level. The publisher SDK's facade sits
// beside the game (both stand on the engine), so the app connects onLevelEvent to
// PellucorSDK.TrackLevelEvents; the values are the facade's LevelEvents.
class LevelAnalytics {
 public:
  enum class LevelEvents : int { Start = 0, Fail = 1, Complete = 2 };

  // (eventType, levelIndex)
  static inline engine::Event<int, int> onLevelEvent;

  static void TrackLevelEvents(LevelEvents eventType, int levelIndex) {
    onLevelEvent.raise(static_cast<int>(eventType), levelIndex);
  }
};

}  // namespace game
