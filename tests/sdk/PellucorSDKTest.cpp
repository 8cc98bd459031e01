/*
 * Checks how level and custom events turn into entries in the analytics event list. The fixture
 * gives each test freshly reset services with analytics already initialized. The tests then call
 * the SDK's static functions and read the list back, judging a call by how far the list grew and
 * by its last entry.
 */
#include "sdk/PellucorSDK.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/services/Services.h"

namespace {

using sdk::PellucorSDK;
using Status = engine::ProgressionStatus;

class PellucorSDKTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting here as well as in TearDown keeps the events one test records out of the next
    // test's counts.
    engine::Services::reset();
    engine::Services::current().analytics().initialize();
  }
  void TearDown() override { engine::Services::reset(); }

  engine::Analytics& analytics() { return engine::Services::current().analytics(); }
};

TEST_F(PellucorSDKTest, LevelEventsBecomeProgressionEvents) {
  struct Case {
    int eventType;
    int level;
    std::optional<Status> status;  // none: nothing is sent
    const char* name;
  };
  const Case cases[] = {
      {0, 1, Status::Start, "level0001"},
      {1, 7, Status::Fail, "level0007"},
      {2, 123, Status::Complete, "level0123"},
      {2, 10000, Status::Complete, "level10000"},  // five digits are not cut
      {0, 12345, Status::Start, "level12345"},
      {3, 1, std::nullopt, ""},
      {-1, 1, std::nullopt, ""},
      {1, -5, Status::Fail, "level-0005"},  // the sign does not count as a digit
  };
  for (const Case& c : cases) {
    // The list keeps growing through the table, so each case compares against the size just before
    // its own call.
    const std::size_t before = analytics().events().size();
    // The cast lets the table pass values such as 3 and -1, for which no event is expected.
    PellucorSDK::TrackLevelEvents(static_cast<PellucorSDK::LevelEvents>(c.eventType), c.level);
    const auto& events = analytics().events();
    if (!c.status) {
      EXPECT_EQ(events.size(), before) << "event value " << c.eventType << " sent something";
      continue;
    }
    // An ASSERT, because the back() calls below need an entry to read.
    ASSERT_EQ(events.size(), before + 1) << c.name;
    EXPECT_EQ(events.back().kind, engine::AnalyticsEvent::Kind::Progression);
    EXPECT_EQ(events.back().status, *c.status) << c.name;
    EXPECT_EQ(events.back().name, c.name);
  }
}

TEST_F(PellucorSDKTest, CustomEventNamePassesUnchanged) {
  PellucorSDK::TrackCustomEvent("shop:open");
  ASSERT_EQ(analytics().events().size(), 1u);
  EXPECT_EQ(analytics().events()[0].kind, engine::AnalyticsEvent::Kind::Custom);
  EXPECT_EQ(analytics().events()[0].name, "shop:open");
}

}  // namespace
