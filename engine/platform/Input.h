#pragma once

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/Key.h"
#include "engine/platform/ScriptedInput.h"

namespace engine {

// One pointer event as it was applied in this frame. Positions are window pixels with the origin at the
// bottom-left corner, y up — the same space as Camera::worldToScreenPoint and the UI's screen rectangles.
struct PointerEvent {
  enum class Phase { Down, Move, Up };
  Phase phase = Phase::Move;
  glm::vec2 position{0.0f};
  // An Up the player did not make: the system cancelled the touch, or the window lost the focus or was
  // hidden while held. The press ends there, but nothing is clicked.
  bool cancelled = false;
};

// The frame's view of the primary pointer (left mouse button on desktop, first finger on the web), the touch
// count and the keyboard. The platform (or a script) feeds events at any time; they are queued and applied
// together by beginFrame(), which also latches the "this frame" edges, so every reader in a frame sees the
// same answers.
//
// Touch count counts fingers only: the desktop mouse leaves it at 0.
class Input {
 public:
  static Input& instance();

  // Platform side. Positions are window pixels, origin bottom-left (GLFW's top-left y must be flipped, and
  // cursor coordinates scaled to framebuffer pixels on high-DPI windows).
  void feed(const InputEvent& event) { queued_.push_back(event); }
  void feedPointerDown(float x, float y) { feed({InputEvent::Kind::PointerDown, {x, y}}); }
  void feedPointerMove(float x, float y) { feed({InputEvent::Kind::PointerMove, {x, y}}); }
  void feedPointerUp(float x, float y) { feed({InputEvent::Kind::PointerUp, {x, y}}); }
  void feedPointerCancel(float x, float y) { feed({InputEvent::Kind::PointerCancel, {x, y}}); }
  void feedTouchCount(int count) { feed({InputEvent::Kind::TouchCount, {}, count}); }
  void feedKey(Key key, bool down) {
    feed({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, {}, 0, key});
  }
  // Focus lost or window hidden: a held pointer (cancelled) and held keys are released with their edges,
  // touches end.
  void feedReleaseAll() { feed({InputEvent::Kind::ReleaseAll}); }
  // The window gained or lost the focus; losing it releases everything held.
  void feedFocus(bool focused) { feed({InputEvent::Kind::Focus, {}, focused ? 1 : 0}); }
  // The window was minimized (releasing everything held) or restored.
  void feedIconified(bool iconified) { feed({InputEvent::Kind::Iconify, {}, iconified ? 1 : 0}); }

  // Events or scripted frames wait for the next beginFrame (a resting loop runs a frame for them).
  bool waiting() const { return !queued_.empty() || !script_.empty(); }

  // Forgets what was fed since the last frame (a replay shows its own inputs, not the window's).
  void dropFed() { queued_.clear(); }

  // Once per frame, after the platform has delivered the frame's events: takes the script's next frame,
  // then the fed events, in order.
  void beginFrame();

  bool pointerPressedThisFrame() const { return pressed_; }
  bool pointerHeld() const { return held_; }
  bool pointerReleasedThisFrame() const { return released_; }
  // Where the pointer is: while one of the frame's pointer events is in hand (HandingOut), that event's
  // place; otherwise where the frame's events left it.
  const glm::vec2& pointerPosition() const { return inHand_ ? *inHand_ : position_; }
  // Where the last press went down. A quick press, drag and even release can all arrive in one frame,
  // whose position is then where the drag ended.
  const glm::vec2& pointerPressPosition() const { return pressPosition_; }
  // Movement since the previous frame.
  glm::vec2 pointerDelta() const { return position_ - previousPosition_; }
  // The pointer events applied this frame, in order. A second press while held arrives as a move; a release
  // without a press only moves the pointer.
  const std::vector<PointerEvent>& pointerEvents() const { return events_; }

  // Hands one pointer event to whoever reads the pointer while this lives (the UI, calling the handlers of
  // a press, a drag or a release): pointerPosition() is then that event's, so handlers that read Input see
  // each event where it happened when several arrive in one frame.
  class HandingOut {
   public:
    HandingOut(Input& input, const PointerEvent& event) : input_(input), before_(input.inHand_) {
      input_.inHand_ = event.position;
    }
    ~HandingOut() { input_.inHand_ = before_; }
    HandingOut(const HandingOut&) = delete;
    HandingOut& operator=(const HandingOut&) = delete;

   private:
    Input& input_;
    std::optional<glm::vec2> before_;
  };

  int touchCount() const { return touchCount_; }
  bool focused() const { return focused_; }
  bool iconified() const { return iconified_; }
  // Raised while the frame's events are applied, when the window is minimized (true) or restored (false).
  Event<bool> onIconified;
  // Every event applied by the frame's beginFrame, in order (recording); called at its end.
  std::function<void(const std::vector<InputEvent>&)> onFrameApplied;
  // Any event (pointer, touch, key, release) was applied this frame.
  bool hadEvents() const { return hadEvents_; }

  bool keyHeld(Key key) const { return keys_[index(key)].held; }
  bool keyPressedThisFrame(Key key) const { return keys_[index(key)].pressed; }
  bool keyReleasedThisFrame(Key key) const { return keys_[index(key)].released; }

  // Frames of scripted events for headless runs, automation and tests.
  ScriptedInput& script() { return script_; }

  // Back to nothing held, nothing queued, pointer at the origin, focused and shown (tests). Subscribers and
  // the frame hook stay.
  void reset();

 private:
  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
  struct KeyState {
    bool held = false;
    bool pressed = false;
    bool released = false;
  };

  static std::size_t index(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyCount ? i : 0;
  }
  void apply(const InputEvent& event);
  void pointer(PointerEvent::Phase phase, const glm::vec2& at, bool cancelled = false);
  void key(Key key, bool down);
  void releaseAll();

  std::vector<InputEvent> queued_;
  std::vector<PointerEvent> events_;
  ScriptedInput script_;
  glm::vec2 position_{0.0f};
  glm::vec2 previousPosition_{0.0f};
  glm::vec2 pressPosition_{0.0f};
  std::optional<glm::vec2> inHand_;
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
  int touchCount_ = 0;
  bool focused_ = true;
  bool iconified_ = false;
  bool hadEvents_ = false;
  std::array<KeyState, kKeyCount> keys_{};
};

}  // namespace engine
