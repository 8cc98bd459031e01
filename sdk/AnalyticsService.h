#pragma once

#include "engine/core/Component.h"

namespace sdk {

// The analytics service's presence in the scene: one object carrying it, kept for the whole run.
class AnalyticsService : public engine::Component {
 public:
  static constexpr const char* ObjectName = "AnalyticsService";

  static void Register();

  void Awake() override;
};

}  // namespace sdk
