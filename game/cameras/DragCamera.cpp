#include "game/cameras/DragCamera.h"

#include <algorithm>
#include <optional>

#include "engine/core/Container.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/physics/Plane.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/mortar/Mortar.h"
#include "game/tutorials/DragTutorial.h"

namespace game {
namespace {

// Well defined also for a rectangle whose bounds cross (lo above hi gives hi for large values).
float Clamp(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace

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
      .required()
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
  _cameraMain = engine::Camera::main(scene());
  Active(false);
}

void DragCamera::Active(bool i_OnOff) {
  setEnabled(i_OnOff);
  if (!i_OnOff) {
    _follow->setLocalPosition(glm::vec3(0.0f));
    return;
  }
  // Straight down, heading with the mortar.
  transform().setEulerAngles(glm::vec3(90.0f, _mortar->transform().eulerAngles().y, 0.0f));
  // Aligned with the world axes, not with the mortar's heading.
  const glm::vec3 home = _follow->position();
  _maxX = home.x + _maxRight;
  _minX = home.x - _maxLeft;
  _maxZ = home.z + _maxForward;
  _minZ = home.z - _maxBack;
}

void DragCamera::Update() {
  const engine::Input& input = engine::Input::instance();
  // Two fingers are a gesture of their own, not a pan.
  if (input.touchCount() == 2) return;

  // Where the press went down: a quick drag may have moved on within the press's frame.
  if (input.pointerPressedThisFrame()) GroundPoint(input.pointerPressPosition(), _firstTouch);
  if (!input.pointerHeld()) return;
  GroundPoint(input.pointerPosition(), _secondTouch);

  const glm::vec3 moved = _secondTouch - _firstTouch;
  if (glm::dot(moved, moved) <= _touchMoveDistance * _touchMoveDistance) return;

  if (DragTutorial::onTutorialDone.hasSubscribers()) DragTutorial::onTutorialDone.raise();
  _direction = _firstTouch - _secondTouch;

  const glm::vec3 from = _follow->position();
  const glm::vec3 goal(Clamp(from.x + _direction.x, _minX, _maxX), from.y,
                       Clamp(from.z + _direction.z, _minZ, _maxZ));
  const float t = std::clamp(_dragSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
  _follow->setPosition(from + (goal - from) * t);
}

bool DragCamera::GroundPoint(const glm::vec2& i_screen, glm::vec3& o_point) const {
  if (!_cameraMain) return false;
  const engine::Ray ray = _cameraMain->screenPointToRay(i_screen);
  const engine::Plane ground(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f));
  const std::optional<float> distance = ground.raycast(ray);
  if (!distance) return false;
  o_point = ray.getPoint(*distance);
  return true;
}

}  // namespace game
