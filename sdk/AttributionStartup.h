#pragma once

#include "engine/core/Component.h"

namespace sdk {

// Starts the attribution service when the SDK settings switch it on. While the service reports the game
// hidden, engine time stands still.
class AttributionStartup : public engine::Component {
 public:
  static void Register();

  void Awake() override;
};

}  // namespace sdk
