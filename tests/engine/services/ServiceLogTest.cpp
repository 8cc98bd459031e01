/*
 * Checks when debug logging is requested through the environment and which lines the log lets
 * through.
 */
#include "engine/services/ServiceLog.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <sstream>
#include <string>

namespace engine {
namespace {

TEST(ServiceLogTest, DebugIsRequestedWheneverTheVariableIsSet) {
  const char* before = std::getenv("VORLAITH_DEBUG");
  // Copied into a string because setenv may invalidate the pointer from getenv. The optional keeps
  // an unset variable distinct from an empty one.
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  struct Case {
    const char* value;  // null: unset
    bool debug;
  };
  for (const Case& c :
       {Case{nullptr, false}, Case{"", true}, Case{"0", true}, Case{"1", true}, Case{"yes", true}}) {
    if (c.value) {
      setenv("VORLAITH_DEBUG", c.value, 1);
    } else {
      unsetenv("VORLAITH_DEBUG");
    }
    EXPECT_EQ(ServiceLog::debugRequested(), c.debug) << (c.value ? c.value : "(unset)");
  }
  // Puts the environment back, since it is shared with every test that runs later in this process.
  if (saved) {
    setenv("VORLAITH_DEBUG", saved->c_str(), 1);
  } else {
    unsetenv("VORLAITH_DEBUG");
  }
}

TEST(ServiceLogTest, ErrorsAlwaysShowDebugLinesOnlyWhenOn) {
  std::ostringstream out;
  ServiceLog log(out, false);
  log.debug("hidden");
  log.error("shown");
  // Turning debug on affects later lines only; the hidden one was discarded, not held back.
  log.setDebugEnabled(true);
  log.debug("now shown");
  EXPECT_EQ(out.str(), "vorlaith error: shown\nvorlaith debug: now shown\n");
}

}  // namespace
}  // namespace engine
