#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AnalyticsEvent.h"

namespace engine {

// Analytics: progression and custom events, fire-and-forget. This class stamps each event (UTC time,
// session id), keeps it in memory in call order and hands it to the backend's sink. Main thread only.
// Events before initialize() are dropped: the service has not been started (the SDK's analytics
// switch may be off), so nothing is sent and nothing is recorded.
class Analytics {
 public:
  Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;
  virtual ~Analytics() = default;

  // Starts the service; later calls do nothing.
  void initialize();
  bool isInitialized() const { return initialized_; }

  void progressionEvent(ProgressionStatus status, std::string_view progression);
  void customEvent(std::string_view name, std::optional<float> value = std::nullopt);

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  const std::string& sessionId() const { return session_; }

 protected:
  virtual void start() {}
  // Must return quickly: it runs inside the frame.
  virtual void deliver(const AnalyticsEvent& event) = 0;

 private:
  void record(AnalyticsEvent event);

  std::string session_;
  bool initialized_ = false;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
