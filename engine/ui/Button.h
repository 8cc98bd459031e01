#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Binding.h"
#include "engine/data/ResourceRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class AudioClip;

// A clickable control. A click is a press and a release over the button; a button that is not
// interactable takes the press (nothing below it gets it) and does nothing. The target graphic (by default
// the first graphic on the same object) is tinted normal, pressed (while held over the button) or disabled.
class Button : public PointerHandler {
 public:
  // Code listeners; they run after the operations that data binds to the click.
  Event<> onClick;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  bool pressed() const { return pressed_ && pressedOver_; }

  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* g) { targetGraphic_ = Ref<Graphic>(g); }
  const Color& normalColor() const { return normalColor_; }
  const Color& pressedColor() const { return pressedColor_; }
  const Color& disabledColor() const { return disabledColor_; }
  void setColors(const Color& normal, const Color& pressed, const Color& disabled);

  // What data binds to the click (operations, objects to show or hide).
  Binding& clickBinding() { return clickBinding_; }

  void pointerDown(const PointerEventData& e) override;
  void pointerDrag(const PointerEventData& e) override;
  void pointerUp(const PointerEventData& e) override;
  void pointerClick(const PointerEventData& e) override;

  // A clip played at each click ("audio/click.ogg"), before what the click does; none when empty.
  const std::string& clickSound() const { return clickSound_.name; }

  void Awake() override;
  void OnEnable() override { applyTint(); }
  void OnDisable() override;

 private:
  friend void registerUiComponents();

  void applyTint();

  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  Color normalColor_ = Color::white();
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
  Binding clickBinding_;
  ClipRef clickSound_;
  std::shared_ptr<const AudioClip> clickClip_;
  bool pressed_ = false;  // holds a press it accepted
  bool pressedOver_ = false;
  bool armed_ = false;  // released from an accepted press; the click may follow
};

}  // namespace engine
