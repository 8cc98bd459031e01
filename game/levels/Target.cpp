#include "game/levels/Target.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/tutorials/DragTutorial.h"

namespace game {
namespace {

// Markers are placed after the camera rig has written the frame's pose: placed in LateUpdate they would
// show where their objects were under the last frame's camera (a frame ahead of a followed shell, jittering
// in a shake, at the old view for one frame after a cut).
class MarkerPlacement : public engine::SceneSystem {
 public:
  explicit MarkerPlacement(engine::Scene& scene) : scene_(scene) {}
  void afterCameras() override {
    for (Target* marker : scene_.found<Target>())
      if (marker->isActiveAndEnabled()) marker->Place();
  }

 private:
  engine::Scene& scene_;
};

}  // namespace

void Target::Register() {
  engine::registerComponent<Target>("Target")
      .field("_image", &Target::_image)
      .field("_nameText", &Target::_nameText);
}

void Target::Awake() {
  _cam = engine::Camera::main(scene());
  DragTutorial::onStart.subscribe(this, &Target::Test);
  scene().system<MarkerPlacement>();
}

void Target::Place() {
  if (!_followTransform || !_cam) return;
  // No test for objects behind the camera or off screen.
  const glm::vec3 at = _cam->worldToScreenPoint(_followTransform->position());
  // A marker set again where it stands would still have the UI lay it out anew, every marker every frame.
  engine::Transform& t = transform();
  if (_placedStamp != 0 && at == _placedAt && t.changeStamp() == _placedStamp) return;
  t.setPosition(at);
  _placedAt = at;
  _placedStamp = t.changeStamp();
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
