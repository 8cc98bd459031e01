#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Codes as the analytics service numbers them: start 1, complete 2, fail 3.
enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

// One event as sent: kept in memory for the automation state and written as one JSON line.
struct AnalyticsEvent {
  enum class Kind { Progression, Custom };

  std::string time;     // UTC, ISO-8601 with milliseconds
  std::string session;  // random id of this run
  Kind kind = Kind::Custom;
  ProgressionStatus status = ProgressionStatus::Start;  // progression events only
  std::string name;
  std::optional<float> value;  // custom events only, when given

  // {"time","session","kind","status"|,"name","value"?}; status and value only where they apply.
  nlohmann::ordered_json toJson() const;

  static const char* kindName(Kind kind);
  static const char* statusName(ProgressionStatus status);
};

}  // namespace engine
