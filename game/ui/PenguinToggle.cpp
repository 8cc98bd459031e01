/*
 * Keeps an on/off state and draws the matching icon. Clicks go through OnClick, which notifies
 * subscribers, while Value sets the state silently, so an owner can load a saved state without
 * triggering its own handler.
 */
#include "game/ui/PenguinToggle.h"

#include "engine/data/Registry.h"
#include "engine/ui/UiImage.h"

namespace game {

void PenguinToggle::Register() {
  engine::registerComponent<PenguinToggle>("PenguinToggle")
      .field("onIcon", &PenguinToggle::onIcon)
      .field("offIcon", &PenguinToggle::offIcon)
      .field("iconImage", &PenguinToggle::iconImage)
      .required()
      .op("OnClick", &PenguinToggle::OnClick)
      .op("Switch", &PenguinToggle::Switch);
}

void PenguinToggle::Value(bool i_value) {
  _val = i_value;
  Redraw();
}

void PenguinToggle::OnClick(bool val) {
  if (val == _val) return;
  _val = val;
  Redraw();
  // Raised last, so a subscriber that reads Value() sees the new state and icon.
  if (onValueChanged.hasSubscribers()) onValueChanged.raise(_val);
}

void PenguinToggle::Redraw() {
  iconImage->setSprite(_val ? onIcon : offIcon);
}

}  // namespace game
