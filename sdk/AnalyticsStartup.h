#pragma once

#include "engine/core/Component.h"

namespace sdk {

// Starts the analytics service when the SDK settings switch it on.
class AnalyticsStartup : public engine::Component {
 public:
  static void Register();

  void Start() override;
};

}  // namespace sdk
