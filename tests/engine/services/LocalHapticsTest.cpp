/*
 * Checks that the local haptics service counts each kind of impact and logs it when debug output
 * is on. Switching the service off suppresses both the count and the log line, while switching
 * debug off suppresses only the line.
 */
#include "engine/services/LocalHaptics.h"

#include <gtest/gtest.h>

#include <sstream>

namespace engine {
namespace {

TEST(LocalHapticsTest, CountsEachKindAndLogsItAtDebugLevel) {
  std::ostringstream log;
  LocalHaptics haptics(ServiceLog(log, true));
  haptics.mediumImpact();
  haptics.mediumImpact();
  haptics.heavyImpact();
  haptics.success();
  EXPECT_EQ(haptics.count(HapticKind::MediumImpact), 2);
  EXPECT_EQ(haptics.count(HapticKind::HeavyImpact), 1);
  EXPECT_EQ(haptics.count(HapticKind::Success), 1);
  // Comparing the whole text fixes the order and shows that each call logs exactly one line.
  EXPECT_EQ(
      log.str(),
      "vorlaith debug: haptics: medium\nvorlaith debug: haptics: medium\nvorlaith debug: haptics: heavy\n"
      "vorlaith debug: haptics: success\n");
}

TEST(LocalHapticsTest, WithoutDebugNothingIsLoggedButEverythingIsCounted) {
  std::ostringstream log;
  LocalHaptics haptics(ServiceLog(log, false));
  haptics.heavyImpact();
  EXPECT_EQ(haptics.count(HapticKind::HeavyImpact), 1);
  EXPECT_EQ(log.str(), "");
}

TEST(LocalHapticsTest, WhenDisabledNothingPlaysAndNothingIsCounted) {
  std::ostringstream log;
  LocalHaptics haptics(ServiceLog(log, true));
  haptics.setEnabled(false);
  haptics.mediumImpact();
  haptics.heavyImpact();
  haptics.success();
  for (HapticKind kind : {HapticKind::MediumImpact, HapticKind::HeavyImpact, HapticKind::Success}) {
    EXPECT_EQ(haptics.count(kind), 0) << Haptics::kindName(kind);
  }
  EXPECT_EQ(log.str(), "");

  haptics.setEnabled(true);
  haptics.success();
  // The count is 1, not 2, because the success requested while disabled was dropped and is not
  // made up for later.
  EXPECT_EQ(haptics.count(HapticKind::Success), 1);
}

}  // namespace
}  // namespace engine
