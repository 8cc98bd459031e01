#include "engine/services/LocalHaptics.h"

#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

// Vibration where the browser has it (most phones' browsers; elsewhere, and where there is no navigator at
// all, as under node, nothing happens).
// clang-format off
EM_JS(void, vorlaith_vibrate, (int kind), {
  if (typeof navigator === 'undefined' || !navigator.vibrate) return;
  const patterns = [[20], [45], [15, 60, 25]];
  try { navigator.vibrate(patterns[kind]); } catch (e) {}
});
// clang-format on
#endif

namespace engine {

void LocalHaptics::vibrate(HapticKind kind) {
  log_.debug(std::string("haptics: ") + kindName(kind));
#if defined(__EMSCRIPTEN__)
  vorlaith_vibrate(static_cast<int>(kind));
#endif
}

}  // namespace engine
