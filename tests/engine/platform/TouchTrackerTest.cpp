#include "engine/platform/TouchTracker.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Input.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::TouchPoint;
using engine::TouchTracker;
using Phase = engine::PointerEvent::Phase;

// A 390x844 page on a 3x screen: CSS pixels times 3, y flipped.
constexpr glm::dvec2 kCss{390.0, 844.0};
constexpr glm::ivec2 kFramebuffer{1170, 2532};

struct Seen {
  Phase phase;
  glm::vec2 at;
};

class TouchTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override { input.reset(); }
  void TearDown() override { input.reset(); }

  // One browser touch event, as the canvas's listener gets it.
  void Event(TouchPhase phase, std::vector<TouchPoint> touches) {
    tracker.apply(phase, touches, kCss, kFramebuffer, input);
  }
  // The pointer events of one frame.
  std::vector<Seen> Frame() {
    input.beginFrame();
    std::vector<Seen> out;
    for (const auto& e : input.pointerEvents()) out.push_back({e.phase, e.position});
    return out;
  }
  static void Expect(const std::vector<Seen>& got, const std::vector<Seen>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].phase, want[i].phase) << i;
      EXPECT_FLOAT_EQ(got[i].at.x, want[i].at.x) << i;
      EXPECT_FLOAT_EQ(got[i].at.y, want[i].at.y) << i;
    }
  }

  Input& input = Input::instance();
  TouchTracker tracker;
};

TEST_F(TouchTrackerTest, OneFingerPressesDragsAndReleasesWhereItLastMoved) {
  Event(TouchPhase::Start, {{7, true, {100, 200}}});
  Expect(Frame(), {{Phase::Down, {300, 1932}}});
  EXPECT_TRUE(input.pointerPressedThisFrame());
  EXPECT_EQ(input.touchCount(), 1);
  // Two moves in one frame, then the lift at the last move's place.
  Event(TouchPhase::Move, {{7, true, {110, 220}}});
  Event(TouchPhase::Move, {{7, true, {120, 240}}});
  Event(TouchPhase::End, {{7, true, {120, 240}}});
  Expect(Frame(), {{Phase::Move, {330, 1872}}, {Phase::Move, {360, 1812}}, {Phase::Up, {360, 1812}}});
  EXPECT_TRUE(input.pointerReleasedThisFrame());
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(tracker.primary());
}

TEST_F(TouchTrackerTest, ATapPressesOnce) {
  Event(TouchPhase::Start, {{1, true, {50, 60}}});
  Event(TouchPhase::End, {{1, true, {50, 60}}});
  Expect(Frame(), {{Phase::Down, {150, 2352}}, {Phase::Up, {150, 2352}}});
  EXPECT_FALSE(input.pointerEvents().back().cancelled);
  Expect(Frame(), {});
}

TEST_F(TouchTrackerTest, TheFirstFingerStaysThePointerWhileOthersOnlyCount) {
  Event(TouchPhase::Start, {{1, true, {100, 100}}});
  Event(TouchPhase::Start, {{1, false, {100, 100}}, {2, true, {200, 100}}});
  Expect(Frame(), {{Phase::Down, {300, 2232}}});
  EXPECT_EQ(input.touchCount(), 2);
  // The second finger moving alone moves no pointer; both moving move it with the first.
  Event(TouchPhase::Move, {{1, false, {100, 100}}, {2, true, {210, 110}}});
  Event(TouchPhase::Move, {{1, true, {105, 100}}, {2, true, {215, 110}}});
  Expect(Frame(), {{Phase::Move, {315, 2232}}});
  // The first lifts: the pointer is released; the second finger left on the screen still counts.
  Event(TouchPhase::End, {{2, false, {215, 110}}, {1, true, {105, 100}}});
  Expect(Frame(), {{Phase::Up, {315, 2232}}});
  EXPECT_EQ(input.touchCount(), 1);
  Event(TouchPhase::Move, {{2, true, {230, 120}}});
  Expect(Frame(), {});
  Event(TouchPhase::End, {{2, true, {230, 120}}});
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
  // With every finger off, the next one down is the pointer.
  Event(TouchPhase::Start, {{3, true, {10, 10}}});
  Expect(Frame(), {{Phase::Down, {30, 2502}}});
  EXPECT_EQ(tracker.primary(), 3);
}

TEST_F(TouchTrackerTest, CancelledTouchesEndAndLeaveNothingHeld) {
  Event(TouchPhase::Start, {{1, true, {100, 100}}});
  Event(TouchPhase::Start, {{1, false, {100, 100}}, {2, true, {200, 100}}});
  Event(TouchPhase::Move, {{1, true, {100, 150}}, {2, false, {200, 100}}});
  // The system takes both fingers at once.
  Event(TouchPhase::Cancel, {{1, true, {100, 150}}, {2, true, {200, 100}}});
  Expect(Frame(), {{Phase::Down, {300, 2232}}, {Phase::Move, {300, 2082}}, {Phase::Up, {300, 2082}}});
  EXPECT_TRUE(input.pointerEvents().back().cancelled) << "a cancelled touch clicks nothing";
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(tracker.primary());
}

TEST_F(TouchTrackerTest, AfterAResetTheNextFingerIsThePointerAgain) {
  Event(TouchPhase::Start, {{1, true, {100, 100}}});
  input.feedReleaseAll();  // the page was hidden with a finger down
  tracker.reset();
  Event(TouchPhase::Start, {{4, true, {20, 30}}});
  Expect(Frame(), {{Phase::Down, {300, 2232}}, {Phase::Up, {300, 2232}}, {Phase::Down, {60, 2442}}});
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.touchCount(), 1);
}

}  // namespace
