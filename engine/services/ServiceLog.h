#pragma once

#include <iosfwd>
#include <string_view>

namespace engine {

// Where the services report: errors always, debug lines only when debugging is on (VORLAITH_DEBUG in
// the environment, or the app's debug flag). Lines look like the engine log's; the stream can be
// swapped for tests. Copies share the stream.
class ServiceLog {
 public:
  ServiceLog();
  explicit ServiceLog(std::ostream& out, bool debug = debugRequested());

  // Writes nothing at all: for tests and in-memory services.
  static ServiceLog silent();

  // True when VORLAITH_DEBUG is set, as for the engine's own log.
  static bool debugRequested();

  bool debugEnabled() const { return debug_; }
  void setDebugEnabled(bool on) { debug_ = on; }

  void debug(std::string_view message) const;
  void error(std::string_view message) const;

 private:
  void write(std::string_view prefix, std::string_view message) const;

  std::ostream* out_;  // null when silent
  bool debug_;
};

}  // namespace engine
