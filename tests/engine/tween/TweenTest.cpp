/*
 * Checks easing curves and the tweens that move a transform's local position over engine time. A
 * tween is created with a target and a duration, adjusted through its handle, and advanced by the
 * scene's tween system as the runtime runs frames. The tests set up a tween, step frames by hand
 * and compare positions with values worked out from the curve. They also cover tweens that end
 * early because the target was destroyed or the tween was killed, and callbacks whose owner is
 * gone.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Ease;
using engine::Tween;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::reset();
    auto scene = std::make_unique<engine::Scene>();
    target = &scene->createObject("marker").transform();
    rt.setScene(std::move(scene));
  }
  void TearDown() override { engine::Time::reset(); }
  // Engine frames are capped at a third of a second; step in quarters.
  void advance(float seconds) {
    // Runs whole quarter-second frames, so advance(0.5f) takes two, and a length that is no
    // multiple of a quarter is rounded up: 0.3 also takes two. The small tolerance prevents an
    // extra frame when seconds lies a hair above a multiple.
    for (float t = 0; t < seconds - 1e-4f; t += 0.25f) rt.frame(0.25f);
  }
  int running() { return rt.scene()->system<engine::TweenSystem>().activeCount(); }

  engine::Runtime rt;
  engine::Transform* target = nullptr;
};

TEST(EaseTest, CurvesAtTheirMidpointAndEnds) {
  struct Case {
    Ease ease;
    float mid;
  };
  // The sine of 45 degrees, about 0.707, equals its cosine, so it serves both curves: OutSine is
  // 0.707 at the middle and InSine is 1 - 0.707 = 0.293.
  const float sinQuarter = std::sin(std::numbers::pi_v<float> / 4.0f);
  for (const Case& c :
       {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
        Case{Ease::InOutQuad, 0.5f}, Case{Ease::InCubic, 0.125f}, Case{Ease::OutCubic, 0.875f},
        Case{Ease::InOutCubic, 0.5f}, Case{Ease::InSine, 1.0f - sinQuarter}, Case{Ease::OutSine, sinQuarter},
        Case{Ease::InOutSine, 0.5f}}) {
    SCOPED_TRACE(std::string(engine::easeName(c.ease)));
    EXPECT_NEAR(engine::applyEase(c.ease, 0.5f), c.mid, 1e-5f);
    EXPECT_FLOAT_EQ(engine::applyEase(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(engine::applyEase(c.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(engine::applyEase(c.ease, 2.0f), 1.0f, 1e-6f);  // clamped
    // Names must convert back to the same curve, and an unknown name gives an empty optional.
    EXPECT_EQ(engine::easeFromName(engine::easeName(c.ease)), c.ease);
  }
  EXPECT_FALSE(engine::easeFromName("Bouncy").has_value());
}

TEST_F(TweenTest, ReachesTargetThroughOutQuadMidpointAndCompletesOnce) {
  target->setLocalPosition({2, 0, -4});
  int completed = 0;
  Tween::moveLocal(*target, {12, 10, 6}, 1.0f).onComplete([&] { ++completed; });
  advance(0.5f);
  EXPECT_TRUE(rt.scene()->moving());
  // No ease was set, so the default OutQuad applies: 1 - (1 - 0.5)^2 = 0.75 of the way at half
  // time. That makes x 9.5, y 7.5 and z -4 + 7.5 = 3.5.
  EXPECT_NEAR(target->localPosition().x, 2 + 10 * 0.75f, 1e-4f);
  EXPECT_NEAR(target->localPosition().y, 7.5f, 1e-4f);
  EXPECT_NEAR(target->localPosition().z, 3.5f, 1e-4f);
  EXPECT_EQ(completed, 0);
  advance(0.5f);
  // Compared exactly, since the last step has to land on the requested position without rounding
  // left over from the curve.
  EXPECT_EQ(target->localPosition(), glm::vec3(12, 10, 6));
  EXPECT_EQ(completed, 1);
  for (int i = 0; i < 5; ++i) advance(0.5f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(running(), 0);
  EXPECT_FALSE(rt.scene()->moving());
}

TEST_F(TweenTest, OneCoordinateLeavesTheOthersFree) {
  target->setLocalPosition({1, 5, 1});
  Tween::moveLocalY(*target, 4.5f, 0.2f).setEase(Ease::Linear);
  rt.frame(0.1f);
  target->setLocalPosition({3, target->localPosition().y, 7});  // something else moves x and z meanwhile
  // The tween may write y only. If it wrote back the whole position it started from, x and z would
  // return to 1.
  rt.frame(0.1f);
  EXPECT_EQ(target->localPosition(), glm::vec3(3, 4.5f, 7));
}

TEST_F(TweenTest, SnappingRoundsWrittenCoordinates) {
  Tween::moveLocal(*target, {10, 10, 0}, 1.0f).setEase(Ease::Linear).setSnapping(true);
  // Linear progress gives 2.6 after 0.26 s and 3.6 after 0.36 s, which round to 3 and 4.
  rt.frame(0.26f);
  EXPECT_EQ(target->localPosition(), glm::vec3(3, 3, 0));
  rt.frame(0.1f);
  EXPECT_EQ(target->localPosition(), glm::vec3(4, 4, 0));
}

TEST_F(TweenTest, DelayStartsFromThePositionAtTheEndOfTheDelay) {
  Tween::moveLocalX(*target, 10.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f);
  rt.frame(0.25f);
  target->setLocalPosition({4, 0, 0});
  rt.frame(0.25f);
  EXPECT_FLOAT_EQ(target->localPosition().x, 4.0f);  // started, no progress yet
  // Half of the way from 4 to 10 is 7. A start position taken when the tween was created would
  // give 5 here.
  advance(0.5f);
  EXPECT_NEAR(target->localPosition().x, 7.0f, 1e-4f);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
  int completed = 0;
  engine::Transform* doomed = target;
  Tween handle = Tween::moveLocal(*target, {0, 10, 0}, 1.0f).onComplete([&completed, doomed] {
    ++completed;
    doomed->setLocalPosition({});  // would write into freed memory if it ran (ASan)
  });
  rt.frame(0.3f);
  rt.scene()->destroy(target->gameObject());
  // Another 1.8 s takes the clock well past the one-second duration, so a callback that was only
  // late would have fired by now.
  for (int i = 0; i < 6; ++i) rt.frame(0.3f);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(handle.active());
  EXPECT_EQ(running(), 0);
  handle.setEase(Ease::Linear).setSnapping(true).onComplete([] {});  // a dead handle is inert
}

TEST_F(TweenTest, CallbackOfADestroyedOwnerIsSkipped) {
  struct Listener : engine::Component {
    int calls = 0;
  };
  auto& listener = rt.scene()->createObject("listener").addComponent<Listener>();
  int fired = 0;
  // Passing the listener ties the callback to its lifetime. The tween's target is still alive, so
  // the movement runs to its end and only the callback is left out.
  Tween::moveLocal(*target, {1, 0, 0}, 0.5f).onComplete(listener, [&fired, l = &listener] {
    ++fired;
    ++l->calls;  // the listener is freed by then (ASan)
  });
  rt.scene()->destroy(listener.gameObject());
  for (int i = 0; i < 6; ++i) rt.frame(0.1f);
  EXPECT_EQ(target->localPosition(), glm::vec3(1, 0, 0));
  EXPECT_EQ(fired, 0);
}

TEST_F(TweenTest, KilledTweenStaysPutWithoutCallback) {
  int completed = 0;
  Tween t = Tween::moveLocalZ(*target, 10.0f, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completed; });
  advance(0.5f);
  t.kill();
  // Runs beyond the original end. The marker has to stay at the halfway value of 5, without
  // jumping to 10.
  advance(1.0f);
  EXPECT_FLOAT_EQ(target->localPosition().z, 5.0f);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, ChainedTweenFromACallbackStartsNextFrame) {
  std::vector<float> seen;
  Tween::moveLocalX(*target, 1.0f, 0.1f).onComplete([&] {
    Tween::moveLocalX(*target, 3.0f, 0.2f).setEase(Ease::Linear).onComplete([&] {
      seen.push_back(engine::Time::time());
    });
  });
  rt.frame(0.1f);
  // The first tween ends in this frame and its callback creates the second. If that one also
  // advanced in the same frame, x would already be 2. It goes from 1 to 3 in 0.2 s, so the next
  // two frames give 2 and 3.
  EXPECT_FLOAT_EQ(target->localPosition().x, 1.0f);
  rt.frame(0.1f);
  EXPECT_NEAR(target->localPosition().x, 2.0f, 1e-4f);
  rt.frame(0.1f);
  EXPECT_FLOAT_EQ(target->localPosition().x, 3.0f);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(TweenTest, FollowsEngineTimeAndZeroDurationCompletesOnTheNextFrame) {
  engine::Time::setTimeScale(0.0f);
  Tween::moveLocalX(*target, 8.0f, 1.0f);
  // Frames still run, but at time scale zero they add no engine time, so the tween makes no
  // progress.
  advance(0.5f);
  EXPECT_FLOAT_EQ(target->localPosition().x, 0.0f);
  engine::Time::setTimeScale(1.0f);

  // The first tween is still unfinished, so the next one gets an object of its own and the two do
  // not write to the same position.
  engine::Transform& other = rt.scene()->createObject("other").transform();
  int completed = 0;
  Tween::moveLocal(other, {1, 2, 3}, 0.0f).onComplete([&] { ++completed; });
  EXPECT_EQ(completed, 0);
  // A frame of zero length is enough, because completion needs an update and not elapsed time. It
  // must not happen inside moveLocal itself, since onComplete is attached only after that returns.
  rt.frame(0.0f);
  EXPECT_EQ(other.localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(completed, 1);
}

}  // namespace
