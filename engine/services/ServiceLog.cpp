/*
 * Writes prefixed lines to a borrowed stream, which must outlive the log and its copies. debug()
 * and error() both end in write(), where a null stream drops the line; only debug() checks the
 * flag first.
 */
#include "engine/services/ServiceLog.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace engine {

ServiceLog::ServiceLog() : ServiceLog(std::cerr) {}

ServiceLog::ServiceLog(std::ostream& out, bool debug) : out_(&out), debug_(debug) {}

ServiceLog ServiceLog::silent() {
  ServiceLog log;
  log.out_ = nullptr;
  log.debug_ = false;
  return log;
}

bool ServiceLog::debugRequested() {
  // Only presence counts, so VORLAITH_DEBUG=0 also turns debugging on.
  return std::getenv("VORLAITH_DEBUG") != nullptr;
}

void ServiceLog::debug(std::string_view message) const {
  if (debug_) write("vorlaith debug: ", message);
}

void ServiceLog::error(std::string_view message) const {
  write("vorlaith error: ", message);
}

void ServiceLog::write(std::string_view prefix, std::string_view message) const {
  if (out_ == nullptr) return;
  // One insertion per line so lines from the analytics writer thread do not interleave mid-line.
  std::string line;
  line.reserve(prefix.size() + message.size() + 1);
  line.append(prefix).append(message).push_back('\n');
  *out_ << line << std::flush;
}

}  // namespace engine
