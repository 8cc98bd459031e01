/*
 * Holds one icon's state and ties its colour and place among its siblings to that state.
 */
#include "game/ui/BulletDisplayItem.h"

#include "engine/core/Transform.h"
#include "engine/data/Registry.h"
#include "engine/ui/UiImage.h"

namespace game {

void BulletDisplayItem::Register() {
  engine::registerComponent<BulletDisplayItem>("BulletDisplayItem")
      .field("iconImage", &BulletDisplayItem::iconImage);
}

void BulletDisplayItem::SetValue(bool activation, const engine::Color& color) {
  // An unchanged state returns before painting, so a new colour alone has no effect, and repeated
  // updates do not reshuffle the row.
  if (activation == _activationValue) return;
  if (iconImage) iconImage->setColor(color);
  _activationValue = activation;
  if (activation)
    transform().setAsLastSibling();
  else
    transform().setAsFirstSibling();
}

}  // namespace game
