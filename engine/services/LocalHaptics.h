#pragma once

#include "engine/services/Haptics.h"
#include "engine/services/ServiceLog.h"

namespace engine {

// Desktop haptics: there is nothing to vibrate, so a pattern is only counted and logged at debug level.
class LocalHaptics final : public Haptics {
 public:
  explicit LocalHaptics(ServiceLog log = {}) : log_(log) {}

 protected:
  void vibrate(HapticKind kind) override;

 private:
  ServiceLog log_;
};

}  // namespace engine
