/*
 * Gathers input events and applies them in one batch per frame. beginFrame clears the one-frame
 * flags, then sends the events from script_ and after them the queued ones through apply, which
 * updates state by way of pointer and key. Held state carries over between frames, while pressed
 * and released start each frame cleared.
 */
#include "engine/platform/Input.h"

namespace engine {

Input& Input::instance() {
  static Input input;
  return input;
}

void Input::beginFrame() {
  pressed_ = released_ = false;
  for (KeyState& k : keys_) k.pressed = k.released = false;
  events_.clear();
  previousPosition_ = position_;

  // Events fed while applying (a handler feeding input) wait for the next frame.
  std::vector<InputEvent> batch = script_.takeFrame();
  std::vector<InputEvent> fed;
  fed.swap(queued_);
  batch.insert(batch.end(), fed.begin(), fed.end());
  for (const InputEvent& e : batch) apply(e);
  if (onFrameApplied) onFrameApplied(batch);
  hadEvents_ = !batch.empty();
}

void Input::apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      // A press while already held becomes a move, so pressPosition_ stays at the first press. An
      // up without a press becomes a move too.
      pointer(held_ ? PointerEvent::Phase::Move : PointerEvent::Phase::Down, e.position);
      break;
    case InputEvent::Kind::PointerMove:
      pointer(PointerEvent::Phase::Move, e.position);
      break;
    case InputEvent::Kind::PointerUp:
      pointer(held_ ? PointerEvent::Phase::Up : PointerEvent::Phase::Move, e.position);
      break;
    case InputEvent::Kind::PointerCancel:
      pointer(held_ ? PointerEvent::Phase::Up : PointerEvent::Phase::Move, e.position, held_);
      break;
    case InputEvent::Kind::TouchCount:
      touchCount_ = e.count < 0 ? 0 : e.count;
      break;
    case InputEvent::Kind::KeyDown:
      key(e.key, true);
      break;
    case InputEvent::Kind::KeyUp:
      key(e.key, false);
      break;
    case InputEvent::Kind::ReleaseAll:
      releaseAll();
      break;
    case InputEvent::Kind::Focus:
      focused_ = e.count != 0;
      // Releases that happen elsewhere never arrive.
      if (!focused_) releaseAll();
      break;
    case InputEvent::Kind::Iconify: {
      const bool iconified = e.count != 0;
      if (iconified) releaseAll();
      // A repeated report of the same state does not raise onIconified again.
      if (iconified == iconified_) break;
      iconified_ = iconified;
      onIconified.raise(iconified_);
      break;
    }
  }
}

// Goes through pointer and key rather than clearing fields, so the frame still shows the releases,
// with the pointer's marked cancelled.
void Input::releaseAll() {
  if (held_) pointer(PointerEvent::Phase::Up, position_, true);
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i].held) key(static_cast<Key>(i), false);
  touchCount_ = 0;
}

void Input::pointer(PointerEvent::Phase phase, const glm::vec2& at, bool cancelled) {
  position_ = at;
  if (phase == PointerEvent::Phase::Down) {
    held_ = true;
    pressed_ = true;
    pressPosition_ = at;
  } else if (phase == PointerEvent::Phase::Up) {
    held_ = false;
    released_ = true;
  }
  events_.push_back({phase, at, cancelled});
}

void Input::key(Key k, bool down) {
  if (k == Key::Unknown || k == Key::Count) return;
  KeyState& s = keys_[index(k)];
  if (s.held == down) return;  // key repeat, or a release we never saw pressed
  s.held = down;
  // A tap within one batch leaves both flags set while held ends false.
  if (down)
    s.pressed = true;
  else
    s.released = true;
}

// Unlike releaseAll, this drops held state without released flags or events. Handlers stay
// attached and onIconified is not raised.
void Input::reset() {
  queued_.clear();
  events_.clear();
  script_.clear();
  position_ = previousPosition_ = pressPosition_ = glm::vec2(0.0f);
  inHand_.reset();
  held_ = pressed_ = released_ = false;
  touchCount_ = 0;
  focused_ = true;
  iconified_ = false;
  hadEvents_ = false;
  keys_ = {};
}

}  // namespace engine
