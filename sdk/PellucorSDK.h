#pragma once

#include <string>

namespace sdk {

// The publisher SDK's facade: turns the game's level events into the analytics service's progression events.
class PellucorSDK {
 public:
  static constexpr const char* Version = "1.0.0";

  enum class LevelEvents : int { Start = 0, Fail = 1, Complete = 2 };

  static void TrackLevelEvents(LevelEvents eventType, int levelIndex);
  static void TrackCustomEvent(const std::string& eventName);

  // "level" and the number in at least four digits: level0007, level12345.
  static std::string LevelName(int levelIndex);
};

}  // namespace sdk
