#include "engine/services/MemoryAnalytics.h"

namespace engine {

// The base class has recorded the event already; there is nowhere else to send it.
void MemoryAnalytics::deliver(const AnalyticsEvent&) {}

}  // namespace engine
