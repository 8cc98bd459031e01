#include "game/cameras/DragCamera.h"

#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "game/mortar/Mortar.h"

namespace game {

void DragCamera::Register() {
  engine::registerComponent<DragCamera>("DragCamera")
      .field("_dragSpeed", &DragCamera::_dragSpeed)
      .field("_touchMoveDistance", &DragCamera::_touchMoveDistance)
      .field("_direction", &DragCamera::_direction)
      .field("_maxRight", &DragCamera::_maxRight)
      .field("_maxLeft", &DragCamera::_maxLeft)
      .field("_maxForward", &DragCamera::_maxForward)
      .field("_maxBack", &DragCamera::_maxBack)
      .field("_follow", &DragCamera::_follow)
      .field("_minX", &DragCamera::_minX)
      .field("_maxX", &DragCamera::_maxX)
      .field("_minZ", &DragCamera::_minZ)
      .field("_maxZ", &DragCamera::_maxZ)
      .field("center", &DragCamera::center);
}

void DragCamera::inject(engine::Container& container) {
  _mortar = container.resolve<Mortar>();
}

void DragCamera::Awake() {
  Active(false);
}

void DragCamera::Active(bool i_OnOff) {
  setEnabled(i_OnOff);
  if (!i_OnOff) {
    if (_follow) _follow->setLocalPosition(glm::vec3(0.0f));
    return;
  }
  // Straight down, heading with the mortar.
  transform().setEulerAngles(glm::vec3(90.0f, _mortar->transform().eulerAngles().y, 0.0f));
  if (!_follow) return;
  // Aligned with the world axes, not with the mortar's heading.
  const glm::vec3 home = _follow->position();
  _maxX = home.x + _maxRight;
  _minX = home.x - _maxLeft;
  _maxZ = home.z + _maxForward;
  _minZ = home.z - _maxBack;
}

}  // namespace game
