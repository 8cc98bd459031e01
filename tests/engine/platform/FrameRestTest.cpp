/*
 * Checks how fast the main loop needs to run, judged from what the last frame did. Each call to
 * next() takes one frame's facts (its time, whether input came, whether idle loops ran, whether
 * gameplay moved) and returns a need, which need() then repeats. The object remembers the time of
 * the last input between calls, and rate() turns a need into frames per second under a given
 * target.
 */
#include "engine/platform/FrameRest.h"

#include <gtest/gtest.h>

namespace {

using engine::FrameFacts;
using engine::FrameNeed;
using engine::FrameRest;

TEST(FrameRestTest, NeedFollowsWhatTheFrameDid) {
  struct Case {
    const char* what;
    double lastInput;  // < 0: none yet
    FrameFacts facts;
    FrameNeed need;
  };
  // The 2 s limit is exclusive: at time 10, input at 8.5 is 1.5 s old and keeps the full rate,
  // while input at 8.0 is exactly 2 s old and does not. Recent input matters just for idle loops;
  // a still picture rests regardless.
  const Case cases[] = {
      {"input", -1, {10.0, true, false, false}, FrameNeed::Full},
      {"gameplay motion, no input ever", -1, {10.0, false, true, true}, FrameNeed::Full},
      {"motion off screen still counts", -1, {10.0, false, false, true}, FrameNeed::Full},
      {"a still picture", -1, {10.0, false, false, false}, FrameNeed::Rest},
      {"a still picture right after input", 9.9, {10.0, false, false, false}, FrameNeed::Rest},
      {"idle loops soon after input", 8.5, {10.0, false, true, false}, FrameNeed::Full},
      {"idle loops 2 s after input", 8.0, {10.0, false, true, false}, FrameNeed::Ambient},
      {"idle loops with no input ever", -1, {10.0, false, true, false}, FrameNeed::Ambient},
  };
  for (const Case& c : cases) {
    FrameRest rest;
    // An earlier frame with input plants the time that the rule measures from.
    if (c.lastInput >= 0) rest.next({c.lastInput, true, true, false});
    EXPECT_EQ(rest.next(c.facts), c.need) << c.what;
    EXPECT_EQ(rest.need(), c.need) << c.what;
  }
}

TEST(FrameRestTest, InputWakesARestingLoopAtOnceAndKeepsItFullFor2Seconds) {
  FrameRest rest;
  EXPECT_EQ(rest.next({1.0, false, false, false}), FrameNeed::Rest);
  EXPECT_EQ(rest.next({1.05, true, true, false}), FrameNeed::Full);
  // Input came at 1.05, so 2.9 is 1.85 s later and 3.1 is 2.05 s later.
  EXPECT_EQ(rest.next({2.9, false, true, false}), FrameNeed::Full);
  EXPECT_EQ(rest.next({3.1, false, true, false}), FrameNeed::Ambient);
  EXPECT_EQ(rest.next({3.2, false, true, true}), FrameNeed::Full);
  EXPECT_EQ(rest.next({3.3, false, false, false}), FrameNeed::Rest);
}

TEST(FrameRestTest, RatesNeverExceedTheTarget) {
  EXPECT_EQ(FrameRest::rate(FrameNeed::Full, 120), 120);
  EXPECT_EQ(FrameRest::rate(FrameNeed::Ambient, 120), 30);
  EXPECT_EQ(FrameRest::rate(FrameNeed::Ambient, 24), 24);
  EXPECT_EQ(FrameRest::rate(FrameNeed::Rest, 120), 20);
  EXPECT_EQ(FrameRest::rate(FrameNeed::Rest, 10), 10);
  // A target of 0 means no cap, so it must not be taken as the smaller of the two rates.
  EXPECT_EQ(FrameRest::rate(FrameNeed::Ambient, 0), 30);  // uncapped still slows down
}

}  // namespace
