/*
 * Checks that level events raised by the game arrive in the analytics service, and arrive once.
 */
#include "app/LevelEventBridge.h"

#include <gtest/gtest.h>

#include "engine/services/Services.h"
#include "game/flow/LevelAnalytics.h"

namespace {

TEST(LevelEventBridgeTest, GameLevelEventsReachTheAnalyticsServiceOnce) {
  // Services are shared by the process, so events left by another test would spoil the count.
  engine::Services::reset();
  engine::Analytics& analytics = engine::Services::current().analytics();
  analytics.initialize();
  app::connectLevelEvents();
  app::connectLevelEvents();  // a second call must not double the events

  using Events = game::LevelAnalytics::LevelEvents;
  game::LevelAnalytics::TrackLevelEvents(Events::Start, 3);
  game::LevelAnalytics::TrackLevelEvents(Events::Complete, 3);
  const auto& events = analytics.events();
  // Two events were raised; a doubled connection would record four.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].status, engine::ProgressionStatus::Start);
  // The number is padded to four digits, so 3 becomes 0003.
  EXPECT_EQ(events[0].name, "level0003");
  EXPECT_EQ(events[1].status, engine::ProgressionStatus::Complete);
  engine::Services::reset();
}

}  // namespace
