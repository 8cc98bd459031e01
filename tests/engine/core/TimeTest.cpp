#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

namespace {

constexpr double kHour = 3600.0;
constexpr float kFrame = 1.0f / 60.0f;

// Starts a 4-second wait from Update or from a physics step, and counts physics steps.
struct Clocked : engine::Component {
  bool waitInStep = false;
  bool armed = false;
  bool resumed = false;
  int steps = 0;
  engine::Routine wait() {
    co_await engine::WaitSeconds{4.0f};
    resumed = true;
  }
  void arm() {
    armed = false;
    startRoutine(wait());
  }
  void Update() override {
    if (armed && !waitInStep) arm();
  }
  void FixedUpdate() override {
    ++steps;
    if (armed && waitInStep) arm();
  }
};

class TimeTest : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    engine::Time::reset();
    engine::Time::startAt(GetParam() * kHour);
    auto scene = std::make_unique<engine::Scene>();
    host = &scene->createObject("host").addComponent<Clocked>();
    rt.setScene(std::move(scene));
  }
  void TearDown() override { engine::Time::reset(); }
  // Frames of 1/60 s until `done`, at most ten seconds' worth; how many it took.
  int FramesUntil(const std::function<bool()>& done) {
    int n = 0;
    while (!done() && n < 600) {
      rt.frame(kFrame);
      ++n;
    }
    return n;
  }

  engine::Runtime rt;
  Clocked* host = nullptr;
};

// A session open for hours keeps every wait and tween as long, to the frame, as a fresh one.
TEST_P(TimeTest, WaitsAndTweensLastAsManyFramesAfterHoursOfPlay) {
  FramesUntil([] { return false; });  // a while of play first: ten seconds, 500 physics steps
  EXPECT_EQ(host->steps, 500);

  // Armed now, started by the next frame's Update: resumed 240 frames after that one.
  host->armed = true;
  EXPECT_EQ(FramesUntil([&] { return host->resumed; }), 241);

  // Started in a physics step, resumed by the frame clock at the same moment.
  host->resumed = false;
  host->waitInStep = true;
  host->armed = true;
  EXPECT_EQ(FramesUntil([&] { return host->resumed; }), 241);

  bool tweened = false;
  engine::Tween::moveLocalX(host->transform(), 5.0f, 1.0f).onComplete([&] { tweened = true; });
  EXPECT_EQ(FramesUntil([&] { return tweened; }), 60);
  EXPECT_FLOAT_EQ(host->transform().localPosition().x, 5.0f);

  bool called = false;
  host->invokeAfter(4.0f, [&] { called = true; });
  EXPECT_EQ(FramesUntil([&] { return called; }), 240);
}

TEST_P(TimeTest, ClocksAreExactSecondsFromTheStart) {
  const double start = GetParam() * kHour;
  for (int i = 0; i < 600; ++i) rt.frame(kFrame);
  EXPECT_NEAR(engine::Time::time() - start, 10.0, 1e-6);
  EXPECT_NEAR(engine::Time::fixedTime() - start, 10.0, 1e-6);
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - start, 10.0, 1e-6);
  // Frame and fixed-step clocks agree after every frame: never a step too many or too few.
  EXPECT_LT(engine::Time::time() - engine::Time::fixedTime(), 0.02);
  EXPECT_GE(engine::Time::time() - engine::Time::fixedTime(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Hours, TimeTest, ::testing::Values(0.0, 100.0, 10000.0));

TEST(TimeScaleTest, StopsAndHalvesEngineTimeButNotRealTime) {
  engine::Time::reset();
  engine::Time::startAt(100 * kHour);
  engine::Time::setTimeScale(0.0f);
  engine::Time::beginFrame(0.5f);
  EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
  EXPECT_DOUBLE_EQ(engine::Time::time(), 100 * kHour);
  engine::Time::setTimeScale(0.5f);
  engine::Time::beginFrame(0.25f);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.125f);
  EXPECT_DOUBLE_EQ(engine::Time::time(), 100 * kHour + 0.125);
  EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 100 * kHour + 0.75);
  engine::Time::reset();
}

}  // namespace
