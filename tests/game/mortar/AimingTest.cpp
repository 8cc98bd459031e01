#include "game/mortar/Aiming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Key.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/units/DamagebleUnit.h"
#include "support/ControlsTestSupport.h"

namespace {

// Both strips rest at local x 0 in the scene: 50 % of a travel from -60 to 60. The vertical slider is
// dragged along the screen's y axis. Damping 600 per second takes 10 per frame off a glide.
class AimingTest : public gametest::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Load();
    Frames(1);
  }

  static std::string Path(const std::string& slider) { return "Controls/" + slider; }
  game::Aiming& Slider(const std::string& name) const { return Get<game::Aiming>(Path(name)); }
  engine::Transform& Strip(const std::string& name) const {
    return Object(Path(name) + "/Strip").transform();
  }
  float X(const std::string& name) const { return Strip(name).localPosition().x; }
  std::string Number(const std::string& name) const { return Text(Path(name) + "/Number"); }

  // Pointer events as the strip's pointer trigger passes them on, one frame each.
  void Press(const std::string& name, glm::vec2 at) {
    Script().pointerDown(at.x, at.y);
    Frames(1);
    Slider(name).Enter();
  }
  void DragTo(const std::string& name, glm::vec2 at) {
    Script().pointerMove(at.x, at.y);
    Frames(1);
    Slider(name).Drag();
  }
  void Release(const std::string& name, glm::vec2 at) {
    Script().pointerUp(at.x, at.y);
    Frames(1);
    Slider(name).Up();
  }

  // A gesture whose events all arrive in one frame, handed to the slider one by one as the UI does.
  void InOneFrame(const std::string& name, const std::vector<engine::PointerEvent>& events) {
    using Phase = engine::PointerEvent::Phase;
    for (const engine::PointerEvent& e : events) {
      if (e.phase == Phase::Down) Script().pointerDown(e.position.x, e.position.y);
      if (e.phase == Phase::Move) Script().pointerMove(e.position.x, e.position.y);
      if (e.phase == Phase::Up) Script().pointerUp(e.position.x, e.position.y);
    }
    Frames(1);
    engine::Input& input = engine::Input::instance();
    for (const engine::PointerEvent& e : input.pointerEvents()) {
      const engine::Input::HandingOut inHand(input, e);
      if (e.phase == Phase::Down) Slider(name).Enter();
      if (e.phase == Phase::Move) Slider(name).Drag();
      if (e.phase == Phase::Up) Slider(name).Up();
    }
  }
  static engine::PointerEvent Down(glm::vec2 at) { return {engine::PointerEvent::Phase::Down, at}; }
  static engine::PointerEvent Move(glm::vec2 at) { return {engine::PointerEvent::Phase::Move, at}; }
  static engine::PointerEvent Up(glm::vec2 at) { return {engine::PointerEvent::Phase::Up, at}; }

  const glm::vec2 c{540.0f, 960.0f};
};

TEST_F(AimingTest, EachStripIsSizedFromTheHorizontalRangeAndStartsAtItsScenePosition) {
  for (const char* name : {"Horizontal", "Vertical"}) {
    SCOPED_TRACE(name);
    EXPECT_FLOAT_EQ(Get<engine::RectTransform>(Path(name) + "/Strip").size().x, 20.0f / 10.0f * 60.0f);
    EXPECT_FLOAT_EQ(Slider(name).percent(), 50.0f);
  }
}

struct DragCase {
  const char* slider;
  glm::vec2 move;  // pixels, from the press
  float x;
  float percent;
};

TEST_F(AimingTest, DraggingMovesTheStripAlongItsOwnAxisAndPinsItAtTheEnds) {
  const DragCase cases[] = {
      {"Horizontal", {30, 400}, 30, 75},  {"Horizontal", {1000, 0}, 60, 100},
      {"Horizontal", {-1000, 0}, -60, 0}, {"Vertical", {400, -15}, -15, 37.5f},
      {"Vertical", {0, 1000}, 60, 100},   {"Vertical", {0, -1000}, -60, 0},
  };
  for (const DragCase& k : cases) {
    SCOPED_TRACE(std::string(k.slider) + " by " + std::to_string(k.move.x) + ", " + std::to_string(k.move.y));
    Slider("Horizontal").ResetValues();
    Slider("Vertical").ResetValues();
    Press(k.slider, c);
    DragTo(k.slider, c + k.move);
    Frames(1);
    EXPECT_FLOAT_EQ(X(k.slider), k.x);
    EXPECT_FLOAT_EQ(Slider(k.slider).percent(), k.percent);
    Release(k.slider, c + k.move);
  }
}

TEST_F(AimingTest, AReleaseGlidesOnByTheLastStepPerFrameSlowingLinearly) {
  Press("Horizontal", c);
  DragTo("Horizontal", c + glm::vec2(5, 0));
  Release("Horizontal", c + glm::vec2(30, 0));  // 25 since the last drag event
  EXPECT_FLOAT_EQ(X("Horizontal"), 5.0f);
  EXPECT_FLOAT_EQ(Slider("Horizontal").inertia(), 25.0f);
  Frames(1);
  EXPECT_NEAR(X("Horizontal"), 30.0f, 1e-3f);
  Frames(1);
  EXPECT_NEAR(X("Horizontal"), 45.0f, 1e-3f);
  Frames(5);
  EXPECT_NEAR(X("Horizontal"), 50.0f, 1e-3f);
  EXPECT_EQ(Slider("Horizontal").inertia(), 0.0f);
}

TEST_F(AimingTest, AReleaseWhereTheLastMoveWasGlidesOnByThatMovesStep) {
  // What a real pointer does: it lets go where it last moved, in the next frame.
  Press("Horizontal", c);
  DragTo("Horizontal", c + glm::vec2(5, 0));
  DragTo("Horizontal", c + glm::vec2(25, 0));
  Release("Horizontal", c + glm::vec2(25, 0));
  EXPECT_FLOAT_EQ(Slider("Horizontal").inertia(), 20.0f);
  Frames(1);
  EXPECT_NEAR(X("Horizontal"), 45.0f, 1e-3f);
  Frames(5);
  EXPECT_NEAR(X("Horizontal"), 55.0f, 1e-3f);  // 20, then 10 a frame less
  EXPECT_EQ(Slider("Horizontal").inertia(), 0.0f);
}

struct OneFrameCase {
  const char* how;
  const char* slider;
  std::vector<glm::vec2> moves;  // from the press; the release is at the last
  float dragged;                 // where the drag leaves the strip
  float glide;                   // the step a release inherits
};

TEST_F(AimingTest, AFlickWhosePressMovesAndReleaseArriveInOneFrameMovesByItsTravelAndGlides) {
  // A quick flick on a slow or busy frame: the strip moves by the whole travel, and the frame's step
  // glides on, as a flick over several frames glides on by its last frame's step.
  const OneFrameCase cases[] = {
      {"horizontal", "Horizontal", {{4, 0}, {12, 3}, {20, -2}}, 20, 20},
      {"vertical", "Vertical", {{3, 6}, {-1, 15}}, 15, 15},
      {"back and forth", "Horizontal", {{-10, 0}, {5, 0}}, 5, 5},
      {"past the end", "Horizontal", {{40, 0}, {90, 0}}, 60, 90},
      {"a tap", "Vertical", {}, 0, 0},
  };
  for (const OneFrameCase& k : cases) {
    SCOPED_TRACE(k.how);
    Slider(k.slider).ResetValues();
    Frames(30);  // no glide left from the case before
    std::vector<engine::PointerEvent> events{Down(c)};
    for (const glm::vec2& m : k.moves) events.push_back(Move(c + m));
    events.push_back(Up(k.moves.empty() ? c : c + k.moves.back()));
    InOneFrame(k.slider, events);
    EXPECT_FLOAT_EQ(X(k.slider), k.dragged);
    EXPECT_FLOAT_EQ(Slider(k.slider).inertia(), k.glide);
    Frames(1);
    EXPECT_NEAR(X(k.slider), std::clamp(k.dragged + k.glide, -60.0f, 60.0f), 1e-3f);
  }
}

TEST_F(AimingTest, TheGlideIsTheLastFramesStepWhateverNumberOfMovesItBrought) {
  // A press in its own frame, then frames of two moves each, the last with the release: the step of one
  // frame, not of its last move.
  InOneFrame("Horizontal", {Down(c)});
  InOneFrame("Horizontal", {Move(c + glm::vec2(3, 0)), Move(c + glm::vec2(8, 0))});
  InOneFrame("Horizontal",
             {Move(c + glm::vec2(14, 0)), Move(c + glm::vec2(20, 0)), Up(c + glm::vec2(20, 0))});
  EXPECT_FLOAT_EQ(X("Horizontal"), 20.0f);
  EXPECT_FLOAT_EQ(Slider("Horizontal").inertia(), 12.0f);

  // Two flicks in one frame: the second press stops the first's glide, the second's step glides.
  InOneFrame("Horizontal", {Down(c), Move(c + glm::vec2(30, 0)), Up(c + glm::vec2(30, 0)), Down(c),
                            Move(c + glm::vec2(-6, 0)), Up(c + glm::vec2(-6, 0))});
  EXPECT_FLOAT_EQ(Slider("Horizontal").inertia(), -6.0f);
}

TEST_F(AimingTest, AReleaseAfterThePointerRestedLeavesNoGlide) {
  Press("Vertical", c);
  DragTo("Vertical", c + glm::vec2(0, 40));
  Frames(10);  // held still for a sixth of a second
  Release("Vertical", c + glm::vec2(0, 40));
  Frames(3);
  EXPECT_FLOAT_EQ(X("Vertical"), 40.0f);
  EXPECT_EQ(Slider("Vertical").inertia(), 0.0f);
}

TEST_F(AimingTest, AGlideGoesOnPinnedAtTheEndUntilItRunsOut) {
  Press("Horizontal", c);
  Release("Horizontal", c + glm::vec2(100, 0));
  Frames(1);
  EXPECT_FLOAT_EQ(X("Horizontal"), 60.0f);
  EXPECT_FLOAT_EQ(Slider("Horizontal").percent(), 100.0f);
  EXPECT_GT(Slider("Horizontal").inertia(), 0.0f);
  Frames(10);
  EXPECT_EQ(Slider("Horizontal").inertia(), 0.0f);
  EXPECT_FLOAT_EQ(X("Horizontal"), 60.0f);
}

TEST_F(AimingTest, APressDuringAGlideStopsTheStripAtOnce) {
  Press("Horizontal", c);
  Release("Horizontal", c + glm::vec2(30, 0));
  Frames(1);
  const float glided = X("Horizontal");
  ASSERT_GT(glided, 0.0f);
  Press("Horizontal", c);
  const float stopped = X("Horizontal");
  Frames(5);
  EXPECT_FLOAT_EQ(X("Horizontal"), stopped);
  EXPECT_EQ(Slider("Horizontal").inertia(), 0.0f);
}

TEST_F(AimingTest, SetPercentPutsTheStripThereAndStopsAGlide) {
  Press("Horizontal", c);
  Release("Horizontal", c + glm::vec2(30, 0));
  for (float percent : {0.0f, 25.0f, 100.0f}) {
    SCOPED_TRACE(percent);
    Slider("Horizontal").SetPercent(percent);
    Frames(1);
    EXPECT_NEAR(Slider("Horizontal").percent(), percent, 1e-4f);
    EXPECT_EQ(Slider("Horizontal").inertia(), 0.0f);
  }
}

struct NumberCase {
  const char* slider;
  float x;
  const char* shown;
};

TEST_F(AimingTest, TheNumberIsTheMortarsValueTruncatedTowardsZero) {
  // Horizontal: -30° at 0 %, 30° at 100 %. Vertical: the power, 30 at 0 %, 10 at 100 %.
  const NumberCase cases[] = {
      {"Horizontal", -7.4f, "-3"},                               // -3.7°
      {"Horizontal", 7.4f, "3"},                                 // 3.7°
      {"Horizontal", -60.0f, "-30"}, {"Vertical", 42.6f, "12"},  // 12.9
      {"Vertical", -60.0f, "30"},
  };
  for (const NumberCase& k : cases) {
    SCOPED_TRACE(std::string(k.slider) + " at " + std::to_string(k.x));
    Strip(k.slider).setLocalPosition({k.x, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(Number(k.slider), k.shown);
  }
}

TEST_F(AimingTest, ChangesWithinTheIntervalGiveOneHapticTick) {
  Frames(10);
  const int before = HapticTicks();
  // The number changes on three frames in a row: 0.033 s, within the 0.05 s interval.
  for (float x : {-40.0f, -20.0f, 0.0f}) {
    Strip("Horizontal").setLocalPosition({x, 0.0f, 0.0f});
    Frames(1);
  }
  Frames(1);
  EXPECT_EQ(HapticTicks(), before + 1);

  Frames(10);
  Strip("Horizontal").setLocalPosition({20.0f, 0.0f, 0.0f});
  Frames(3);
  EXPECT_EQ(HapticTicks(), before + 2);
  Frames(10);
  EXPECT_EQ(HapticTicks(), before + 2);  // no change, no tick
}

TEST_F(AimingTest, AnInactiveSliderNeitherGlidesNorUpdates) {
  Press("Horizontal", c);
  Release("Horizontal", c + glm::vec2(30, 0));
  Object(Path("Horizontal")).setActive(false);
  const std::string shown = Number("Horizontal");
  Strip("Horizontal").setLocalPosition({-50.0f, 0.0f, 0.0f});
  Frames(5);
  EXPECT_FLOAT_EQ(X("Horizontal"), -50.0f);
  EXPECT_FLOAT_EQ(Slider("Horizontal").percent(), 50.0f);
  EXPECT_EQ(Number("Horizontal"), shown);

  Object(Path("Horizontal")).setActive(true);  // the glide was kept
  Frames(1);
  EXPECT_FLOAT_EQ(X("Horizontal"), -20.0f);
}

TEST_F(AimingTest, AWinOrALossPutsBothStripsBackToTheirScenePositions) {
  Strip("Horizontal").setLocalPosition({50.0f, 0.0f, 0.0f});
  Strip("Vertical").setLocalPosition({-30.0f, 0.0f, 0.0f});
  Get<game::DamagebleUnit>("Levels/One/Medic").TakeDamage();
  Advance(2.1f);
  EXPECT_FLOAT_EQ(X("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(X("Vertical"), 0.0f);
}

struct KeyCase {
  engine::Key key;
  const char* moves;
  const char* stays;
  float x;
};

TEST_F(AimingTest, ArrowKeysMoveTheStripsAsADragWould) {
  // Held for three frames at 600 pixels a second, then the last step of 10 glides on for one frame.
  const KeyCase cases[] = {
      {engine::Key::Right, "Horizontal", "Vertical", 40},
      {engine::Key::Left, "Horizontal", "Vertical", -40},
      {engine::Key::Up, "Vertical", "Horizontal", 40},
      {engine::Key::Down, "Vertical", "Horizontal", -40},
  };
  for (const KeyCase& k : cases) {
    SCOPED_TRACE(engine::keyName(k.key));
    Slider("Horizontal").ResetValues();
    Slider("Vertical").ResetValues();
    Script().keyDown(k.key);
    for (int i = 0; i < 3; ++i) Script().nextFrame();
    Script().keyUp(k.key);
    Frames(3);
    EXPECT_NEAR(X(k.moves), k.x - (k.x > 0 ? 10.0f : -10.0f), 1e-3f);
    Frames(5);
    EXPECT_NEAR(X(k.moves), k.x, 1e-3f);
    EXPECT_EQ(X(k.stays), 0.0f);
  }
}

}  // namespace
