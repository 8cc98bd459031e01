/*
 * Checks how queued pointer, key, touch and window events become the input state that a frame
 * reads. Events are fed directly or written to a script, and nothing shows until beginFrame()
 * applies them. Edges such as pressed and released then last for that one frame, while held state
 * and position carry over. Losing focus, minimizing and releasing everything must all end held
 * presses with a proper release edge. The tests share one Input instance, so the fixture resets it
 * before and after each test.
 */
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Input;
using engine::Key;
using Phase = engine::PointerEvent::Phase;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { input.reset(); }
  void TearDown() override { input.reset(); }
  Input& input = Input::instance();
};

struct PointerFrame {
  bool pressed, held, released;
};

TEST_F(InputTest, PointerEdgesLastOneFrameAndHeldFollowsThePress) {
  // The script fills four frames: press, move, nothing, release. The fifth expected row runs after
  // the script has ended and shows that the release edge clears.
  input.script().pointerDown(10, 20).nextFrame().pointerMove(30, 40).nextFrame().nextFrame().pointerUp(35,
                                                                                                       45);
  const PointerFrame expected[] = {{true, true, false},
                                   {false, true, false},
                                   {false, true, false},
                                   {false, false, true},
                                   {false, false, false}};
  for (const PointerFrame& f : expected) {
    input.beginFrame();
    EXPECT_EQ(input.pointerPressedThisFrame(), f.pressed);
    EXPECT_EQ(input.pointerHeld(), f.held);
    EXPECT_EQ(input.pointerReleasedThisFrame(), f.released);
  }
  // The position stays where the release happened, even on a frame without events.
  EXPECT_EQ(input.pointerPosition(), glm::vec2(35, 45));
}

TEST_F(InputTest, PressAndReleaseInOneFrameShowBothEdgesAndKeepTheEventOrder) {
  input.feedPointerDown(5, 5);
  input.feedPointerMove(8, 5);
  input.feedPointerUp(9, 6);
  input.beginFrame();
  // Both edges are latched, so a tap shorter than a frame is not lost. Held describes the state
  // after the last event, hence false.
  EXPECT_TRUE(input.pointerPressedThisFrame());
  EXPECT_TRUE(input.pointerReleasedThisFrame());
  EXPECT_FALSE(input.pointerHeld());
  ASSERT_EQ(input.pointerEvents().size(), 3u);
  EXPECT_EQ(input.pointerEvents()[0].phase, Phase::Down);
  EXPECT_EQ(input.pointerEvents()[0].position, glm::vec2(5, 5));
  EXPECT_EQ(input.pointerEvents()[2].phase, Phase::Up);
  EXPECT_EQ(input.pointerEvents()[2].position, glm::vec2(9, 6));
  // Measured over the whole frame from the reset position (0, 0), not from the press, which would
  // give (4, 1).
  EXPECT_EQ(input.pointerDelta(), glm::vec2(9, 6));
  // The frame's position is the release's; where the press went down is kept.
  EXPECT_EQ(input.pointerPosition(), glm::vec2(9, 6));
  EXPECT_EQ(input.pointerPressPosition(), glm::vec2(5, 5));
}

TEST_F(InputTest, AnEventInHandIsWhereThePointerReadsUntilItIsHandedBack) {
  input.feedPointerDown(5, 5);
  input.feedPointerMove(8, 5);
  input.feedPointerUp(8, 5);
  input.beginFrame();
  const std::vector<engine::PointerEvent>& events = input.pointerEvents();
  {
    // While this object lives, pointerPosition() gives the position of its event instead of the
    // frame's last one. The inner scope shows that they nest: destroying the inner one returns to
    // the press position, and destroying the outer one returns to the frame's own (8, 5).
    const Input::HandingOut press(input, events[0]);
    EXPECT_EQ(input.pointerPosition(), glm::vec2(5, 5));
    {
      const Input::HandingOut move(input, events[1]);
      EXPECT_EQ(input.pointerPosition(), glm::vec2(8, 5));
    }
    EXPECT_EQ(input.pointerPosition(), glm::vec2(5, 5));
  }
  EXPECT_EQ(input.pointerPosition(), glm::vec2(8, 5));
}

TEST_F(InputTest, AFrameHadEventsOnlyWhenSomethingArrived) {
  input.beginFrame();
  EXPECT_FALSE(input.hadEvents());
  // A held pointer that does not move brings no events: a still finger lets the loop rest.
  input.feedPointerDown(5, 5);
  input.beginFrame();
  EXPECT_TRUE(input.hadEvents());
  input.beginFrame();
  EXPECT_FALSE(input.hadEvents());
  EXPECT_TRUE(input.pointerHeld());
  // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
  // and the braced list needs a single one.
  for (auto feed : {+[](Input& i) { i.feedKey(engine::Key::Space, true); },
                    +[](Input& i) { i.feedTouchCount(2); }, +[](Input& i) { i.feedReleaseAll(); }}) {
    feed(input);
    input.beginFrame();
    EXPECT_TRUE(input.hadEvents());
  }
  input.script().pointerMove(1, 1);
  input.beginFrame();
  EXPECT_TRUE(input.hadEvents()) << "scripted input counts as input";
}

TEST_F(InputTest, UnpairedPressesAndReleasesOnlyMoveThePointer) {
  // With nothing held there is no press to end, so the event updates the position but raises no
  // release edge.
  input.feedPointerUp(1, 1);  // release never pressed
  input.beginFrame();
  EXPECT_FALSE(input.pointerReleasedThisFrame());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(1, 1));

  input.feedPointerDown(2, 2);
  input.beginFrame();
  // Turned into a move: the pointer is already held, and a second press edge would start a gesture
  // that has no release of its own.
  input.feedPointerDown(3, 3);  // second press while held
  input.beginFrame();
  EXPECT_FALSE(input.pointerPressedThisFrame());
  EXPECT_TRUE(input.pointerHeld());
  ASSERT_EQ(input.pointerEvents().size(), 1u);
  EXPECT_EQ(input.pointerEvents()[0].phase, Phase::Move);

  // The first cancel ends the press as an Up marked cancelled, so a reader can tell it from a real
  // release. The second finds nothing held and becomes an ordinary move without the mark.
  input.feedPointerCancel(4, 4);  // the system takes the held pointer
  input.feedPointerCancel(6, 6);  // and once more, with nothing held
  input.beginFrame();
  EXPECT_TRUE(input.pointerReleasedThisFrame());
  EXPECT_FALSE(input.pointerHeld());
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  EXPECT_EQ(input.pointerEvents()[0].phase, Phase::Up);
  EXPECT_TRUE(input.pointerEvents()[0].cancelled);
  EXPECT_EQ(input.pointerEvents()[1].phase, Phase::Move);
  EXPECT_FALSE(input.pointerEvents()[1].cancelled);
}

TEST_F(InputTest, KeysLatchEdgesAndIgnoreRepeats) {
  // The key goes down in one frame and up in the next, which is why the release edge appears at
  // the second beginFrame().
  input.script().pressKey(Key::Space);
  // The key is already down by then, so this adds no second press and does not hold back the
  // scripted release.
  input.feedKey(Key::Space, true);  // platform repeat arriving in the same frame
  input.beginFrame();
  EXPECT_TRUE(input.keyPressedThisFrame(Key::Space));
  EXPECT_TRUE(input.keyHeld(Key::Space));
  EXPECT_FALSE(input.keyHeld(Key::Tab));
  input.beginFrame();
  EXPECT_FALSE(input.keyPressedThisFrame(Key::Space));
  EXPECT_TRUE(input.keyReleasedThisFrame(Key::Space));
  EXPECT_FALSE(input.keyHeld(Key::Space));
  input.beginFrame();
  EXPECT_FALSE(input.keyReleasedThisFrame(Key::Space));
}

TEST_F(InputTest, ReleaseAllEndsAHeldPressWithItsEdge) {
  input.feedPointerDown(50, 60);
  input.feedKey(Key::A, true);
  input.feedTouchCount(2);
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 2);
  // Ends the pointer, the key and the touches together, and like other fed events takes effect at
  // the next beginFrame().
  input.feedReleaseAll();
  input.beginFrame();
  EXPECT_TRUE(input.pointerReleasedThisFrame());
  ASSERT_EQ(input.pointerEvents().size(), 1u);
  EXPECT_TRUE(input.pointerEvents()[0].cancelled) << "the player let go of nothing";
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_TRUE(input.keyReleasedThisFrame(Key::A));
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, LosingFocusOrMinimizingReleasesWhatIsHeldAndMinimizingIsAnnouncedOncePerChange) {
  std::vector<bool> announced;
  // Subscribed before the loop, so it has to survive the reset() at the start of each case.
  const auto sub = input.onIconified.subscribe([&](bool on) { announced.push_back(on); });
  struct Case {
    const char* how;
    void (*lose)(Input&);
    bool focused, iconified;
  };
  // Minimizing by itself leaves focused() true: the two states are tracked separately, and either
  // one releases what is held.
  const Case cases[] = {
      {"focus lost", [](Input& i) { i.feedFocus(false); }, false, false},
      {"minimized", [](Input& i) { i.feedIconified(true); }, true, true},
  };
  for (const Case& c : cases) {
    input.reset();
    input.feedPointerDown(5, 5);
    input.feedKey(Key::Space, true);
    input.beginFrame();
    c.lose(input);
    input.beginFrame();
    EXPECT_TRUE(input.pointerReleasedThisFrame()) << c.how;
    EXPECT_TRUE(input.keyReleasedThisFrame(Key::Space)) << c.how;
    EXPECT_EQ(input.focused(), c.focused) << c.how;
    EXPECT_EQ(input.iconified(), c.iconified) << c.how;
  }
  // Minimized again (a second callback from the platform), then restored: one announcement per change.
  input.feedIconified(true);
  input.feedIconified(false);
  input.feedFocus(true);
  input.beginFrame();
  // The true comes from the minimized case. Losing focus announces nothing, the repeated minimize
  // adds nothing, and restoring adds the false.
  EXPECT_EQ(announced, (std::vector<bool>{true, false}));
  EXPECT_TRUE(input.focused());
  // The Input instance outlives this test, and the callback refers to a local vector.
  input.onIconified.unsubscribe(sub);
}

TEST_F(InputTest, TheFrameHookSeesEveryAppliedEventInOrderScriptFirst) {
  std::vector<std::vector<engine::InputEvent::Kind>> frames;
  // Stores one list per call, so a frame in which the hook ran without events shows up as an empty
  // list.
  input.onFrameApplied = [&](const std::vector<engine::InputEvent>& events) {
    frames.emplace_back();
    for (const auto& e : events) frames.back().push_back(e.kind);
  };
  using K = engine::InputEvent::Kind;
  input.script().keyDown(Key::Up);
  input.feedPointerDown(1, 1);
  input.feedFocus(false);
  input.beginFrame();
  input.beginFrame();
  input.feedPointerMove(2, 2);
  // The move is discarded before it is applied, so the third frame is empty and the position stays
  // at (1, 1).
  input.dropFed();  // forgotten before the frame
  input.beginFrame();
  // Cleared because the hook captures locals by reference and would otherwise dangle in the shared
  // instance.
  input.onFrameApplied = nullptr;
  // The focus loss appears as a single event. The releases it causes are not listed as events of
  // their own.
  EXPECT_EQ(frames, (std::vector<std::vector<K>>{{K::KeyDown, K::PointerDown, K::Focus}, {}, {}}));
  EXPECT_EQ(input.pointerPosition(), glm::vec2(1, 1));
}

TEST_F(InputTest, ScriptRunsFrameByFrameBeforeFedEvents) {
  input.script().drag({0, 0}, {100, 0}, 4);
  // One frame for the press, four for the moves and one for the release.
  EXPECT_EQ(input.script().pendingFrames(), 6);
  // Applied after the scripted press of the same frame, so the frame ends at -5 although the drag
  // began at 0.
  input.feedPointerMove(-5, 0);  // lands after the script's first frame
  input.beginFrame();
  EXPECT_TRUE(input.pointerPressedThisFrame());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(-5, 0));
  float xs[4];
  for (float& x : xs) {
    input.beginFrame();
    x = input.pointerPosition().x;
  }
  // A quarter of the way from 0 to 100. The drag keeps to its own path and does not continue from
  // the fed -5.
  EXPECT_EQ(xs[0], 25.0f);
  EXPECT_EQ(xs[3], 100.0f);
  input.beginFrame();
  EXPECT_TRUE(input.pointerReleasedThisFrame());
  EXPECT_TRUE(input.script().empty());
  // Writing after the script ran out starts at the next frame again.
  input.script().touches(1);
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 1);
}

TEST(KeyTest, NamesRoundTrip) {
  // Walks the raw values from 1 up to Count, so a key added to the enum is covered here and fails
  // unless its name leads back to it.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    const Key k = static_cast<Key>(i);
    EXPECT_EQ(engine::keyFromName(engine::keyName(k)), k) << i;
  }
  EXPECT_EQ(engine::keyFromChar('Q'), Key::Q);
  EXPECT_EQ(engine::keyFromChar('7'), Key::Digit7);
  // A name that matches no key gives Unknown instead of failing.
  EXPECT_EQ(engine::keyFromName("f1"), Key::Unknown);
}

}  // namespace
