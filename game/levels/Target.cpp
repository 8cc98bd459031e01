#include "game/levels/Target.h"

#include "engine/core/GameObject.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/tutorials/DragTutorial.h"

namespace game {

void Target::Register() {
  engine::registerComponent<Target>("Target")
      .field("_image", &Target::_image)
      .field("_nameText", &Target::_nameText);
}

void Target::Awake() {
  _cam = engine::Camera::main(scene());
  DragTutorial::onStart.subscribe(this, &Target::Test);
}

void Target::LateUpdate() {
  if (!_followTransform || !_cam) return;
  // No test for objects behind the camera or off screen.
  transform().setPosition(_cam->worldToScreenPoint(_followTransform->position()));
}

void Target::SetFollowObject(engine::Transform* i_followTransform) {
  if (!i_followTransform) {
    if (_image) _image->setEnabled(false);
    return;
  }
  if (_image) _image->setEnabled(true);
  _followTransform = i_followTransform;
}

void Target::Test(bool _bool) {
  if (!_nameText || !_followTransform) return;
  _nameText->gameObject().setActive(_bool);
}

}  // namespace game
