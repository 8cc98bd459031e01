/*
 * Turns progression and custom events into stamped records and passes them to the backend. Both
 * event methods fill in an AnalyticsEvent and end in record(), which drops it before initialize()
 * and otherwise adds time and session, stores it and calls deliver(). The session id is drawn
 * once, at construction.
 */
#include "engine/services/Analytics.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>
#include <utility>

namespace engine {

namespace {

std::string newSessionId() {
  std::random_device device;
  std::uniform_int_distribution<std::uint32_t> word;
  char text[33];
  // Four words of eight hex digits make 32 characters; the 33rd byte holds the terminator.
  std::snprintf(text, sizeof text, "%08x%08x%08x%08x", word(device), word(device), word(device),
                word(device));
  return text;
}

std::string utcTimestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Keeps the part within the second, which strftime cannot print: 1234567 ms leaves 567, written
  // as ".567Z".
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
  return text;
}

}  // namespace

Analytics::Analytics() : session_(newSessionId()) {}

void Analytics::initialize() {
  if (initialized_) return;
  initialized_ = true;
  start();
}

void Analytics::progressionEvent(ProgressionStatus status, std::string_view progression) {
  AnalyticsEvent event;
  event.kind = AnalyticsEvent::Kind::Progression;
  event.status = status;
  event.name = progression;
  record(std::move(event));
}

void Analytics::customEvent(std::string_view name, std::optional<float> value) {
  AnalyticsEvent event;
  event.kind = AnalyticsEvent::Kind::Custom;
  event.name = name;
  event.value = value;
  record(std::move(event));
}

void Analytics::record(AnalyticsEvent event) {
  if (!initialized_) return;
  event.time = utcTimestamp();
  event.session = session_;
  events_.push_back(std::move(event));
  // The sink gets a reference into events_, which a later push_back may invalidate.
  deliver(events_.back());
}

}  // namespace engine
