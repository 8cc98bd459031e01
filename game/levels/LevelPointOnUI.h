#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ResourceRef.h"
#include "engine/ui/UiImage.h"

namespace game {

// One point of the level map, drawn with its scene picture until the map marks it unlocked or completed.
class LevelPointOnUI : public engine::Component {
 public:
  static void Register();

  const engine::SpriteRef& locked() const { return _locked; }
  const engine::SpriteRef& unLocked() const { return _unLocked; }
  const engine::SpriteRef& completed() const { return _completed; }

  void SetImage(const engine::SpriteRef& i_sprite);

 private:
  engine::Ref<engine::UiImage> _image;
  engine::SpriteRef _locked;
  engine::SpriteRef _unLocked;
  engine::SpriteRef _completed;
};

}  // namespace game
