#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/ResourceRef.h"

namespace engine {
class UiImage;
}

namespace game {

// One on/off control of the settings panel: its state and the icon that shows it.
class PenguinToggle : public engine::Component {
 public:
  static void Register();

  // Raised when a click changes the state, with the new state.
  engine::Event<bool> onValueChanged;

  bool Value() const { return _val; }
  // Stores the state and redraws, changed or not; raises nothing.
  void Value(bool i_value);

  // The control's entry point: a state equal to the current one changes nothing.
  void OnClick(bool val);
  // For a plain button carrying the toggle: the other state.
  void Switch() { OnClick(!_val); }

 private:
  void Redraw();

  engine::SpriteRef onIcon;
  engine::SpriteRef offIcon;
  engine::Ref<engine::UiImage> iconImage;
  bool _val = false;
};

}  // namespace game
