#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// What the UI tells a handler about the primary pointer. Positions are screen pixels, origin lower-left.
struct PointerEventData {
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};  // since the previous pointer event
  // The pointer is over the object that took the press (nothing else covers it there).
  bool overPressed = false;
};

// A component that takes pointer presses for its object (and for raycast targets below it that have no
// handler of their own). The object that takes a press gets the drags and the release wherever the pointer
// goes; the click follows a release over that object, unless the system cancelled the press.
class PointerHandler : public Component {
 public:
  virtual void pointerDown(const PointerEventData&) {}
  virtual void pointerDrag(const PointerEventData&) {}
  virtual void pointerUp(const PointerEventData&) {}
  virtual void pointerClick(const PointerEventData&) {}
};

}  // namespace engine
