/*
 * Checks a delayed call that is tied to a host component and timed by the engine clock. Each test
 * registers a counter, then runs frames by hand to just before and just past the delay.
 */
#include "game/flow/MyExtansion.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

class MyExtansionInvokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is static, so it is reset before and after each test to keep one test's settings
    // out of the next.
    engine::Time::reset();
    runtime.setScene(std::make_unique<engine::Scene>());
    host = &runtime.scene()->createObject("Host").addComponent<engine::Component>();
  }
  void TearDown() override { engine::Time::reset(); }
  void Frames(int n, float step) {
    for (int i = 0; i < n; ++i) runtime.frame(step);
  }

  engine::Runtime runtime;
  engine::Component* host = nullptr;
};

TEST_F(MyExtansionInvokeTest, RunsOnceAfterTheDelayInEngineTime) {
  int calls = 0;
  game::MyExtansion::Invoke(
      *host, [&] { ++calls; }, 2.0f);
  EXPECT_EQ(calls, 0);  // returns at once
  Frames(9, 0.2f);      // 1.8 s
  EXPECT_EQ(calls, 0);
  Frames(1, 0.2f);
  EXPECT_EQ(calls, 1);
  Frames(20, 0.2f);
  EXPECT_EQ(calls, 1);
}

TEST_F(MyExtansionInvokeTest, SecondsAreEngineTimeNotFrames) {
  int calls = 0;
  engine::Time::setTimeScale(0.5f);
  game::MyExtansion::Invoke(
      *host, [&] { ++calls; }, 1.0f);
  Frames(15, 0.1f);  // 1.5 s of real time, 0.75 s of engine time
  EXPECT_EQ(calls, 0);
  // 21 frames of 0.1 s at half speed make 1.05 s of engine time.
  Frames(6, 0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(MyExtansionInvokeTest, EndsWithItsHost) {
  int calls = 0;
  game::MyExtansion::Invoke(
      *host, [&] { ++calls; }, 0.5f);
  // The host goes while the call is still pending; 6 s later it must not have run.
  runtime.scene()->destroy(host->gameObject());
  Frames(60, 0.1f);
  EXPECT_EQ(calls, 0);
}

}  // namespace
