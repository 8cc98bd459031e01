#pragma once

#include <deque>
#include <glm/glm.hpp>
#include <vector>

#include "engine/platform/Key.h"

namespace engine {

// A raw input event as the platform or a script delivers it. Focus and Iconify carry their new state in
// `count` (1: focused / iconified, 0: not).
struct InputEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    // The system took the pointer (a cancelled touch): released where it is, but no click.
    PointerCancel,
    TouchCount,
    KeyDown,
    KeyUp,
    ReleaseAll,
    Focus,
    Iconify
  };
  Kind kind = Kind::PointerMove;
  glm::vec2 position{0.0f};
  int count = 0;
  Key key = Key::Unknown;
};

// Input written ahead of time, frame by frame, for headless runs and tests: each Input::beginFrame takes one
// frame's events. Calls add to the frame being written (the next frame to run, at first); nextFrame() moves
// on.
//
//   script.pointerDown(100, 200).nextFrame().pointerMove(160, 200).nextFrame().pointerUp(160, 200);
class ScriptedInput {
 public:
  ScriptedInput& pointerDown(float x, float y) { return add({InputEvent::Kind::PointerDown, {x, y}}); }
  ScriptedInput& pointerMove(float x, float y) { return add({InputEvent::Kind::PointerMove, {x, y}}); }
  ScriptedInput& pointerUp(float x, float y) { return add({InputEvent::Kind::PointerUp, {x, y}}); }
  ScriptedInput& pointerCancel(float x, float y) { return add({InputEvent::Kind::PointerCancel, {x, y}}); }
  ScriptedInput& touches(int count) { return add({InputEvent::Kind::TouchCount, {}, count}); }
  ScriptedInput& keyDown(Key key) { return add({InputEvent::Kind::KeyDown, {}, 0, key}); }
  ScriptedInput& keyUp(Key key) { return add({InputEvent::Kind::KeyUp, {}, 0, key}); }
  ScriptedInput& nextFrame();

  // Press in the frame being written, release in the one after; writing continues after the release.
  ScriptedInput& tap(float x, float y);
  ScriptedInput& pressKey(Key key);
  // Press at `from`, `steps` frames of moves ending at `to`, release there in the frame after.
  ScriptedInput& drag(glm::vec2 from, glm::vec2 to, int steps);

  bool empty() const { return frames_.empty(); }
  int pendingFrames() const { return static_cast<int>(frames_.size()); }
  void clear();

  // The next frame's events (none when the script has run out).
  std::vector<InputEvent> takeFrame();

 private:
  ScriptedInput& add(const InputEvent& event);

  std::deque<std::vector<InputEvent>> frames_;
  std::size_t writeAt_ = 0;  // index in frames_ of the frame being written
};

}  // namespace engine
