#include "engine/services/LocalHaptics.h"

#include <string>

namespace engine {

void LocalHaptics::vibrate(HapticKind kind) {
  log_.debug(std::string("haptics: ") + kindName(kind));
}

}  // namespace engine
