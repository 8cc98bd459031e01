#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Something the UI draws in its element's rectangle: an image or a text. A raycast target takes pointer
// presses over it (and hides what lies below from them).
class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  // A multiplier owned by a button's state (pressed, disabled); drawn colour = colour × tint, so code
  // that sets the colour never fights the button.
  const Color& tint() const { return tint_; }
  void setTint(const Color& t) { tint_ = t; }
  Color drawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
  }

  RectTransform* rectTransform() const;

 protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

 private:
  friend void registerUiComponents();

  Color color_ = Color::white();
  bool raycastTarget_;
  Color tint_ = Color::white();
};

}  // namespace engine
