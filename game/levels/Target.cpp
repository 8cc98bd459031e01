#include "game/levels/Target.h"

#include "engine/data/Registry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

void Target::Register() {
  engine::registerComponent<Target>("Target")
      .field("_image", &Target::_image)
      .field("_nameText", &Target::_nameText);
}

void Target::SetFollowObject(engine::Transform* i_followTransform) {
  if (!i_followTransform) {
    if (_image) _image->setEnabled(false);
    return;
  }
  if (_image) _image->setEnabled(true);
  _followTransform = i_followTransform;
}

}  // namespace game
