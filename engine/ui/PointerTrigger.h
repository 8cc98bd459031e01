#pragma once

#include "engine/core/Event.h"
#include "engine/data/Binding.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Calls what data binds (named operations, objects to show or hide) and raises its events when its
// element is pressed, dragged (every pointer move while the press lasts, wherever the pointer is) and
// released (wherever the pointer is). Handlers read the pointer from the event or from Input.
class PointerTrigger : public PointerHandler {
 public:
  Event<const PointerEventData&> onPress;
  Event<const PointerEventData&> onDrag;
  Event<const PointerEventData&> onRelease;

  Binding& pressBinding() { return pressBinding_; }
  Binding& dragBinding() { return dragBinding_; }
  Binding& releaseBinding() { return releaseBinding_; }

  void pointerDown(const PointerEventData& e) override;
  void pointerDrag(const PointerEventData& e) override;
  void pointerUp(const PointerEventData& e) override;

 private:
  friend void registerUiComponents();

  Binding pressBinding_;
  Binding dragBinding_;
  Binding releaseBinding_;
};

}  // namespace engine
