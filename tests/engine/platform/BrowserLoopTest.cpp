#include "engine/platform/BrowserLoop.h"

#include <gtest/gtest.h>

namespace {

using engine::DisplayFrameGate;
using engine::FrameFacts;
using engine::FrameNeed;

constexpr double kDisplayMs = 1000.0 / 60.0;

// One second of a 60 Hz display from `startMs`: how many game frames the gate lets through, each reporting
// `facts`. A frame's input is the queued input the display frame saw.
int framesInASecond(DisplayFrameGate& gate, double startMs, const FrameFacts& facts) {
  int ran = 0;
  for (int i = 0; i < 60; ++i) {
    const double now = startMs + i * kDisplayMs;
    if (!gate.due(now, false)) continue;
    gate.ran(now, facts);
    ++ran;
  }
  return ran;
}

TEST(DisplayFrameGateTest, RunsAtTheNeedsRateOnA60HzDisplay) {
  struct Case {
    const char* what;
    FrameFacts facts;  // what every frame of the second did
    int frames;
  };
  const Case cases[] = {
      {"gameplay motion: every display frame", {0, false, true, true}, 60},
      {"idle loops long after input: 30 a second", {0, false, true, false}, 30},
      {"a still picture: the resting clock's 20 a second", {0, false, false, false}, 20},
  };
  for (const Case& c : cases) {
    DisplayFrameGate gate;
    gate.ran(0.0, c.facts);  // the need is set by the frame before
    EXPECT_EQ(framesInASecond(gate, 10 * kDisplayMs, c.facts), c.frames) << c.what;
  }
}

TEST(DisplayFrameGateTest, QueuedInputRunsTheNextDisplayFrameAndFullRateFollows) {
  DisplayFrameGate gate;
  gate.ran(0.0, {0, false, false, false});
  ASSERT_EQ(gate.need(), FrameNeed::Rest);
  // The next display frame after a still one is not due on its own, but a waiting touch makes it so.
  EXPECT_FALSE(gate.due(kDisplayMs, false));
  ASSERT_TRUE(gate.due(kDisplayMs, true));
  gate.ran(kDisplayMs, {0, true, true, false});
  EXPECT_EQ(gate.need(), FrameNeed::Full);
  EXPECT_TRUE(gate.due(2 * kDisplayMs, false));
  // The idle loops keep full rate for 2 s after that input, then slow down.
  EXPECT_EQ(framesInASecond(gate, 2 * kDisplayMs, {0, false, true, false}), 60);
  EXPECT_EQ(framesInASecond(gate, 62 * kDisplayMs, {0, false, true, false}), 60);
  EXPECT_EQ(framesInASecond(gate, 122 * kDisplayMs, {0, false, true, false}), 30);
  EXPECT_EQ(gate.need(), FrameNeed::Ambient);
}

TEST(DisplayFrameGateTest, TheFirstDisplayFrameRuns) {
  EXPECT_TRUE(DisplayFrameGate().due(12345.0, false));
}

}  // namespace
