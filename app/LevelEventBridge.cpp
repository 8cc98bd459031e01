/*
 * Passes the game's level events to the SDK by casting the event number, so both numberings must
 * agree; a static flag prevents a second subscription.
 */
#include "app/LevelEventBridge.h"

#include "game/flow/LevelAnalytics.h"
#include "sdk/PellucorSDK.h"

namespace app {
namespace {

void forward(int eventType, int levelIndex) {
  sdk::PellucorSDK::TrackLevelEvents(static_cast<sdk::PellucorSDK::LevelEvents>(eventType), levelIndex);
}

}  // namespace

void connectLevelEvents() {
  static bool connected = false;
  if (connected) return;
  connected = true;
  game::LevelAnalytics::onLevelEvent.subscribe(&forward);
}

}  // namespace app
