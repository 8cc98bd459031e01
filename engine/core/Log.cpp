/*
 * Builds each message into one line, so warn with "low memory" gives "vorlaith warning: low
 * memory", and hands it to stderr in a single fwrite. debugEnabled looks up VORLAITH_DEBUG once,
 * on first use; an empty value counts as set.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::log {
namespace {

void write(const char* level, std::string_view message) {
  std::string line = "vorlaith ";
  line += level;
  line += ": ";
  line += message;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void info(std::string_view message) {
  write("info", message);
}
void warn(std::string_view message) {
  write("warning", message);
}
void error(std::string_view message) {
  write("error", message);
}
void debug(std::string_view message) {
  if (debugEnabled()) write("debug", message);
}
bool debugEnabled() {
  static const bool on = std::getenv("VORLAITH_DEBUG") != nullptr;
  return on;
}

}  // namespace engine::log
