#include "engine/services/AnalyticsEvent.h"

#include <charconv>

namespace engine {

namespace {

// A float such as 0.1f is written as 0.1, not as the double it widens to (0.10000000149011612).
double shortestDouble(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  double widened = value;
  if (ec != std::errc()) return widened;
  std::from_chars(text, end, widened);
  return widened;
}

}  // namespace

nlohmann::ordered_json AnalyticsEvent::toJson() const {
  nlohmann::ordered_json line;
  line["time"] = time;
  line["session"] = session;
  line["kind"] = kindName(kind);
  if (kind == Kind::Progression) line["status"] = statusName(status);
  line["name"] = name;
  // Non-finite values have no JSON form; nlohmann writes them as null.
  if (kind == Kind::Custom && value) line["value"] = shortestDouble(*value);
  return line;
}

const char* AnalyticsEvent::kindName(Kind kind) {
  return kind == Kind::Progression ? "progression" : "custom";
}

const char* AnalyticsEvent::statusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "unknown";
}

}  // namespace engine
