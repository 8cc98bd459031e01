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
  const char* value = std::getenv("VORLAITH_DEBUG");
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

void ServiceLog::debug(std::string_view message) const {
  if (debug_) write("[debug] ", message);
}

void ServiceLog::error(std::string_view message) const {
  write("error: ", message);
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
