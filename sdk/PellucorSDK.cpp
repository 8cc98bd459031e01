/*
 * Sends level events and custom events to the analytics service. The service is looked up on each
 * call, so no reference here can outlive a replaced service set.
 */
#include "sdk/PellucorSDK.h"

#include <cstdlib>

#include "engine/services/Services.h"

namespace sdk {
namespace {

// The service's progression codes (start 1, complete 2, fail 3), indexed by LevelEvents.
constexpr int kStatusCodes[] = {1, 3, 2};

engine::Analytics& analytics() {
  return engine::Services::current().analytics();
}

}  // namespace

std::string PellucorSDK::LevelName(int levelIndex) {
  // Widened first because the absolute value of the lowest int does not fit an int. The sign stays
  // outside the padding: -7 gives level-0007.
  const long long value = levelIndex;
  std::string digits = std::to_string(std::llabs(value));
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return std::string("level") + (value < 0 ? "-" : "") + digits;
}

void PellucorSDK::TrackLevelEvents(LevelEvents eventType, int levelIndex) {
  const std::string name = LevelName(levelIndex);
  const int index = static_cast<int>(eventType);
  // A value cast from outside the enum is dropped before it can index past the table.
  if (index < 0 || index > 2) return;
  analytics().progressionEvent(static_cast<engine::ProgressionStatus>(kStatusCodes[index]), name);
}

void PellucorSDK::TrackCustomEvent(const std::string& eventName) {
  analytics().customEvent(eventName);
}

}  // namespace sdk
