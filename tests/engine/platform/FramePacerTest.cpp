#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A clock that only moves when the pacer sleeps or the test says work took time.
struct FakeTime {
  double now = 100.0;
  std::vector<double> sleeps;
  engine::FramePacer pacer{[this] { return now; },
                           [this](double s) {
                             sleeps.push_back(s);
                             now += s;
                           }};
};

TEST(FramePacerTest, SleepsOutTheRestOfEachFrame) {
  FakeTime t;
  EXPECT_EQ(t.pacer.wait(100), 0.0);
  t.now += 0.004;  // a frame's work
  EXPECT_NEAR(t.pacer.wait(100), 0.010, 1e-9);
  ASSERT_EQ(t.sleeps.size(), 1u);
  EXPECT_NEAR(t.sleeps[0], 0.006, 1e-9);
  t.now += 0.009;
  EXPECT_NEAR(t.pacer.wait(100), 0.010, 1e-9);
  EXPECT_NEAR(t.sleeps[1], 0.001, 1e-9);
}

TEST(FramePacerTest, ASlightlyLateFrameKeepsTheRhythm) {
  FakeTime t;
  t.pacer.wait(100);
  t.now += 0.013;  // 3 ms late
  EXPECT_NEAR(t.pacer.wait(100), 0.013, 1e-9);
  EXPECT_TRUE(t.sleeps.empty());
  t.now += 0.002;  // the next one is due at +20 ms
  EXPECT_NEAR(t.pacer.wait(100), 0.007, 1e-9);
}

TEST(FramePacerTest, AStallDoesNotBecomeABurstOfFrames) {
  FakeTime t;
  t.pacer.wait(100);
  t.now += 0.5;
  EXPECT_NEAR(t.pacer.wait(100), 0.5, 1e-9);
  t.now += 0.001;
  // Due a whole period after the stall ended, not at once.
  EXPECT_NEAR(t.pacer.wait(100), 0.010, 1e-9);
  EXPECT_NEAR(t.sleeps.back(), 0.009, 1e-9);
}

TEST(FramePacerTest, AWaitCutShortByInputStartsTheNextPeriodFromThen) {
  double now = 100.0;
  double wakeAfter = 1.0;  // the sleep ends early when an input arrives this many seconds in
  engine::FramePacer pacer{[&] { return now; }, [&](double s) { now += std::min(s, wakeAfter); }};
  pacer.wait(20);
  wakeAfter = 0.005;  // resting at 20 a second, a click comes 5 ms in
  EXPECT_NEAR(pacer.wait(20), 0.005, 1e-9);
  wakeAfter = 1.0;
  // Back at full rate: due one period after the click, not 50 ms after the rest frame.
  EXPECT_NEAR(pacer.wait(100), 0.010, 1e-9);
  EXPECT_NEAR(pacer.wait(100), 0.010, 1e-9);
}

TEST(FramePacerTest, NoTargetMeansNoWaiting) {
  FakeTime t;
  t.pacer.wait(0);
  t.now += 0.001;
  EXPECT_NEAR(t.pacer.wait(0), 0.001, 1e-9);
  EXPECT_NEAR(t.pacer.wait(-1), 0.0, 1e-9);
  EXPECT_TRUE(t.sleeps.empty());
}

}  // namespace
