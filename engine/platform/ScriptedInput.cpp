/*
 * Writes frames at the back of a queue while takeFrame removes them from the front. writeAt_ is an
 * index into that queue, so each removal has to shift it.
 */
#include "engine/platform/ScriptedInput.h"

namespace engine {

ScriptedInput& ScriptedInput::add(const InputEvent& event) {
  while (frames_.size() <= writeAt_) frames_.emplace_back();
  frames_[writeAt_].push_back(event);
  return *this;
}

ScriptedInput& ScriptedInput::nextFrame() {
  ++writeAt_;
  while (frames_.size() <= writeAt_) frames_.emplace_back();
  return *this;
}

ScriptedInput& ScriptedInput::tap(float x, float y) {
  return pointerDown(x, y).nextFrame().pointerUp(x, y);
}

ScriptedInput& ScriptedInput::pressKey(Key key) {
  return keyDown(key).nextFrame().keyUp(key);
}

ScriptedInput& ScriptedInput::drag(glm::vec2 from, glm::vec2 to, int steps) {
  pointerDown(from.x, from.y);
  // From x 0 to 100 in 4 steps, the moves land at 25, 50, 75 and 100; with no steps, only the
  // press and release remain.
  for (int i = 1; i <= steps; ++i) {
    const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
    nextFrame().pointerMove(p.x, p.y);
  }
  return nextFrame().pointerUp(to.x, to.y);
}

void ScriptedInput::clear() {
  frames_.clear();
  writeAt_ = 0;
}

std::vector<InputEvent> ScriptedInput::takeFrame() {
  if (frames_.empty()) return {};
  std::vector<InputEvent> frame = std::move(frames_.front());
  frames_.pop_front();
  // At 0 the frame being written was the one just taken, and the next add starts a new one.
  if (writeAt_ > 0) --writeAt_;
  return frame;
}

}  // namespace engine
