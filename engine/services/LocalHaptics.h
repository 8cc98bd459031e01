#pragma once

#include "engine/services/Haptics.h"
#include "engine/services/ServiceLog.h"

namespace engine {

// Local haptics: counted and logged at debug level; in the browser also played with navigator.vibrate.
class LocalHaptics final : public Haptics {
 public:
  explicit LocalHaptics(ServiceLog log = {}) : log_(log) {}

 protected:
  void vibrate(HapticKind kind) override;

 private:
  ServiceLog log_;
};

}  // namespace engine
