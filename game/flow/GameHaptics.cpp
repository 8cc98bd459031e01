/*
 * Hands out the haptics service through one static pointer, with a silent local service built on
 * first need while that pointer is null.
 */
#include "game/flow/GameHaptics.h"

#include "engine/services/LocalHaptics.h"
#include "engine/services/ServiceLog.h"

namespace game {
namespace {

// Not owned: the service must outlive its use here, or be replaced through setHaptics before it is
// destroyed.
engine::Haptics* g_haptics = nullptr;

engine::Haptics& fallback() {
  static engine::LocalHaptics local(engine::ServiceLog::silent());
  return local;
}

}  // namespace

engine::Haptics& GameHaptics::haptics() {
  return g_haptics ? *g_haptics : fallback();
}

void GameHaptics::setHaptics(engine::Haptics* haptics) {
  g_haptics = haptics;
}

}  // namespace game
