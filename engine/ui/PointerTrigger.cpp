/*
 * Passes press, drag and release on, each time invoking the data binding before raising the event
 * for code listeners.
 */
#include "engine/ui/PointerTrigger.h"

namespace engine {

void PointerTrigger::pointerDown(const PointerEventData& e) {
  pressBinding_.invoke();
  onPress.raise(e);
}

void PointerTrigger::pointerDrag(const PointerEventData& e) {
  dragBinding_.invoke();
  onDrag.raise(e);
}

void PointerTrigger::pointerUp(const PointerEventData& e) {
  releaseBinding_.invoke();
  onRelease.raise(e);
}

}  // namespace engine
