#pragma once

#include <string_view>

namespace engine::log {

// Logs go to stderr so stdout stays clean for the automation protocol.
void info(std::string_view message);
void warn(std::string_view message);
void error(std::string_view message);
void debug(std::string_view message);  // only when VORLAITH_DEBUG is set
bool debugEnabled();

}  // namespace engine::log
