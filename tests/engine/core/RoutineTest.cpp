/*
 * Checks coroutines and delayed calls started on a component: when they go on, that they follow
 * scaled engine time, and that they end with their host. The fixture registers Ping by name, puts
 * one Host into a scene and gives that to a Runtime. From then on only frames move the clock and
 * resume what is due.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

struct Host : engine::Component {
  std::vector<float>* marks = nullptr;
  int pinged = 0;
  void Ping() { ++pinged; }
  engine::Routine waitTwice() {
    marks->push_back(engine::Time::time());
    co_await engine::WaitSeconds{1.0f};
    marks->push_back(engine::Time::time());
    co_await engine::NextFrame{};
    marks->push_back(engine::Time::time());
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::reset();
    engine::Operations::add<Host>("Ping", &Host::Ping);
    auto scene = std::make_unique<engine::Scene>();
    // The pointer outlives the move of the scene into the runtime, because only ownership moves
    // and the component stays where it is.
    host = &scene->createObject("host").addComponent<Host>();
    host->marks = &marks;
    rt.setScene(std::move(scene));
  }
  void TearDown() override { engine::Time::reset(); }
  void advance(float seconds, float step = 0.1f) {
    // The small margin absorbs rounding in the repeated sum of 0.1f; without it, advance(0.9f)
    // could run a tenth frame and end the wait early.
    for (float t = 0; t < seconds - 1e-4f; t += step) rt.frame(step);
  }

  engine::Runtime rt;
  Host* host = nullptr;
  std::vector<float> marks;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenWaitsEngineTime) {
  host->startRoutine(host->waitTwice());
  ASSERT_EQ(marks.size(), 1u);
  advance(0.9f);
  EXPECT_EQ(marks.size(), 1u);
  advance(0.1f);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NEAR(marks[1], 1.0f, 1e-4f);
  rt.frame(0.1f);
  EXPECT_EQ(marks.size(), 3u);
}

TEST_F(RoutineTest, EndsWithItsHost) {
  host->startRoutine(host->waitTwice());
  rt.scene()->destroy(host->gameObject());
  advance(2.0f);  // resuming would write through a dead host (ASan)
  EXPECT_EQ(marks.size(), 1u);
}

TEST_F(RoutineTest, DelayedCallFiresAfterEngineTimeAndFollowsTheTimeScale) {
  host->invoke("Ping", 1.0f);
  EXPECT_TRUE(host->isInvoking("Ping"));
  engine::Time::setTimeScale(0.5f);
  // Nineteen frames of 0.1 s at half speed, just short of the delay; the two frames after it bring
  // engine time to 1.05 s.
  advance(1.9f);  // 0.95 s of engine time
  EXPECT_EQ(host->pinged, 0);
  advance(0.2f);
  EXPECT_EQ(host->pinged, 1);
  EXPECT_FALSE(host->isInvoking("Ping"));

  int lambda = 0;
  host->invokeAfter(0.0f, [&] { ++lambda; });
  rt.frame(0.1f);
  EXPECT_EQ(lambda, 1);
}

TEST_F(RoutineTest, DelayedCallOfADestroyedHostNeverFires) {
  host->invoke("Ping", 0.5f);
  Host* raw = host;
  rt.scene()->destroy(host->gameObject());
  int lambda = 0;
  // The host is marked but still exists until the frame ends, so the call is valid, yet what it
  // schedules must die with the host.
  raw->invokeAfter(0.2f, [&] { ++lambda; });
  advance(1.0f);
  EXPECT_EQ(lambda, 0);
}

}  // namespace
