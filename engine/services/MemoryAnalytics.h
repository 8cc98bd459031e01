#pragma once

#include "engine/services/Analytics.h"

namespace engine {

// Analytics that only keeps its events in memory: for tests and runs that must not write files.
class MemoryAnalytics final : public Analytics {
 protected:
  void deliver(const AnalyticsEvent& event) override;
};

}  // namespace engine
