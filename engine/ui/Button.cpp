/*
 * Turns pointer events into a tint and a click. pointerDown records whether the press was
 * accepted, pointerUp turns that into armed_, and pointerClick consumes it, so the calls must
 * arrive in that order.
 */
#include "engine/ui/Button.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"

namespace engine {

Graphic* Button::targetGraphic() const {
  // The fallback is looked up again on each call and not stored.
  if (Graphic* g = targetGraphic_.get()) return g;
  return gameObject().getComponent<Graphic>();
}

void Button::setInteractable(bool on) {
  interactable_ = on;
  // Disabling in mid-press drops the press for good; enabling again before the release does not
  // bring the click back.
  if (!on) pressed_ = armed_ = false;
  applyTint();
}

void Button::setColors(const Color& normal, const Color& pressed, const Color& disabled) {
  normalColor_ = normal;
  pressedColor_ = pressed;
  disabledColor_ = disabled;
  applyTint();
}

void Button::applyTint() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (!interactable_)
    g->setTint(disabledColor_);
  else if (pressed())
    g->setTint(pressedColor_);
  else
    g->setTint(normalColor_);
}

void Button::pointerDown(const PointerEventData& e) {
  pressed_ = interactable_;
  pressedOver_ = e.overPressed;
  armed_ = false;
  applyTint();
}

void Button::pointerDrag(const PointerEventData& e) {
  if (!pressed_) return;
  pressedOver_ = e.overPressed;
  applyTint();
}

void Button::pointerUp(const PointerEventData&) {
  armed_ = pressed_;
  pressed_ = pressedOver_ = false;
  applyTint();
}

void Button::pointerClick(const PointerEventData&) {
  // Only a press this button accepted clicks it, and only while it is still interactable.
  const bool armed = armed_;
  // Cleared before anything runs, so a repeated click without a new press does nothing, even one
  // sent from a listener.
  armed_ = false;
  if (!armed || !interactable_) return;
  if (clickClip_) Services::current().audio().play(*clickClip_, {});
  clickBinding_.invoke();
  onClick.raise();
}

void Button::Awake() {
  if (clickSound_.empty()) return;
  // Loaded ahead so that a click needs no load; a null clip leaves the clicks silent.
  clickClip_ = AudioClip::load(clickSound_.name);
  if (clickClip_) Services::current().audio().prepare(*clickClip_);
}

void Button::OnDisable() {
  // Without this, a button disabled while held would come back tinted as pressed.
  pressed_ = pressedOver_ = armed_ = false;
  applyTint();
}

}  // namespace engine
