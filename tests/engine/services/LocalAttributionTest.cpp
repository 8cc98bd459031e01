/*
 * Checks the order and number of callbacks from the local attribution service. Initializing calls
 * the init callback before it returns, and only from then on do activations count. Window
 * visibility is reported on change, with a visible window as the starting point.
 */
#include "engine/services/LocalAttribution.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(LocalAttributionTest, InitializesAtOnceSoTheInitCallbackCanActivate) {
  LocalAttribution attribution(Secret(), Secret(), ServiceLog::silent());
  attribution.markActivated();  // not initialized yet: nothing to activate
  EXPECT_EQ(attribution.activations(), 0);

  bool called = false;
  attribution.initialize(
      [&] {
        called = true;
        ASSERT_TRUE(attribution.isInitialized());
        attribution.markActivated();
      },
      nullptr);
  EXPECT_TRUE(called);
  EXPECT_EQ(attribution.activations(), 1);
}

TEST(LocalAttributionTest, VisibilityCallbackFollowsTheWindowOnlyOnChange) {
  LocalAttribution attribution(Secret(), Secret(), ServiceLog::silent());
  std::vector<bool> seen;
  attribution.initialize(nullptr, [&](bool shown) { seen.push_back(shown); });
  // The first true matches the starting state and repeated values are dropped, so six calls lead
  // to three reports: false, true, false.
  for (bool visible : {true, false, false, true, true, false}) attribution.setWindowVisible(visible);
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

TEST(LocalAttributionTest, AWindowHiddenBeforeInitializingIsReportedRightAfterIt) {
  LocalAttribution attribution(Secret(), Secret(), ServiceLog::silent());
  attribution.setWindowVisible(false);  // no callback yet: must not be called
  std::vector<bool> seen;
  bool initializedFirst = false;
  // The flag becomes true only if no visibility report has arrived yet, which pins the init
  // callback as the first of the two.
  attribution.initialize([&] { initializedFirst = seen.empty(); },
                         [&](bool shown) { seen.push_back(shown); });
  // Hidden was already reported by initialize, so this repeat must add nothing.
  attribution.setWindowVisible(false);
  attribution.setWindowVisible(true);
  EXPECT_TRUE(initializedFirst);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace engine
