/*
 * Binds a map point's image and its three state sprites to scene data and swaps the shown sprite
 * on request, doing nothing without an image.
 */
#include "game/levels/LevelPointOnUI.h"

#include "engine/data/Registry.h"

namespace game {

void LevelPointOnUI::Register() {
  engine::registerComponent<LevelPointOnUI>("LevelPointOnUI")
      .field("_image", &LevelPointOnUI::_image)
      .field("locked", &LevelPointOnUI::_locked)
      .field("unLocked", &LevelPointOnUI::_unLocked)
      .field("completed", &LevelPointOnUI::_completed);
}

void LevelPointOnUI::SetImage(const engine::SpriteRef& i_sprite) {
  if (_image) _image->setSprite(i_sprite);
}

}  // namespace game
