/*
 * Counts each haptic request that passes the enabled switch, then hands it to the backend's
 * vibrate().
 */
#include "engine/services/Haptics.h"

#include <cstddef>

namespace engine {

void Haptics::play(HapticKind kind) {
  if (!enabled_) return;
  // The enumerator's value is the index, so counts_ needs a slot for every kind.
  ++counts_[static_cast<std::size_t>(kind)];
  vibrate(kind);
}

int Haptics::count(HapticKind kind) const {
  return counts_[static_cast<std::size_t>(kind)];
}

const char* Haptics::kindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::MediumImpact:
      return "medium";
    case HapticKind::HeavyImpact:
      return "heavy";
    case HapticKind::Success:
      return "success";
  }
  return "unknown";
}

}  // namespace engine
