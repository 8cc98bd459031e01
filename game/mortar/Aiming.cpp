#include "game/mortar/Aiming.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Registry.h"
#include "engine/platform/Input.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/flow/GameManager.h"
#include "game/mortar/Mortar.h"

namespace game {

void Aiming::Register() {
  engine::registerComponent<Aiming>("Aiming")
      .field("_angleText", &Aiming::_angleText)
      .field("_tickSound", &Aiming::_tickSound)
      .enumField("_aimingType", &Aiming::_aimingType,
                 {{"Horizontal", AimingType::Horizontal}, {"Vertical", AimingType::Vertical}})
      .field("_scrolImage", &Aiming::_scrolImage)
      .required()
      .field("_damping", &Aiming::_damping)
      .field("_minHupticInterval", &Aiming::_minHupticInterval)
      .field("_keyDragSpeed", &Aiming::_keyDragSpeed)
      .op("Enter", &Aiming::Enter)
      .op("Drag", &Aiming::Drag)
      .op("Up", &Aiming::Up)
      .op("ResetValues", &Aiming::ResetValues);
}

void Aiming::inject(engine::Container& container) {
  _mortar = container.resolve<Mortar>();
}

void Aiming::Awake() {
  // One sprite tile stands for 10 degrees of the horizontal range; both sliders size from that range.
  const engine::UiImage* image = _scrolImage->gameObject().getComponent<engine::UiImage>();
  const float tile = image ? image->spritePixelSize().x : 0.0f;
  _scrolImage->setSize(0, tile / 10.0f * _mortar->getHorizontalRotationRange());

  const float travel = _scrolImage->size().x * _scrolImage->transform().localScale().x;
  _minLocalPosition = -0.5f * travel;
  _maxLocalPosition = 0.5f * travel;
  _sumMovingArea = 0.5f * travel + 0.5f * travel;

  _initLocalPostion = _scrolImage->transform().localPosition();

  GameManager::onGameWin.subscribe(this, &Aiming::ResetValues);
  GameManager::onGameLoss.subscribe(this, &Aiming::ResetValues);
  ResetValues();
}

void Aiming::Update() {
  if (!gameObject().activeInHierarchy()) return;
  KeyboardDrag();
  ApplyInertia();
  CalculateRotatePercentAndUpdateUi();
}

void Aiming::Enter() {
  _previusDragPosition = glm::vec3(engine::Input::instance().pointerPosition(), 0.0f);
  _inertia = 0.0f;
  _lastDragStep = 0.0f;
  _dragFrame = -1;
}

void Aiming::Drag() {
  const glm::vec3 pointer(engine::Input::instance().pointerPosition(), 0.0f);
  // A frame may bring several moves (a quick flick, a slow frame): the step a release inherits is the
  // whole frame's, as when each frame brings one move.
  const int frame = engine::Time::frameCount();
  if (frame != _dragFrame) {
    _dragFrame = frame;
    _frameDragStart = _previusDragPosition;
    _stepBeforeFrame = _lastDragStep;
    _timeBeforeFrame = _lastDragTime;
  }
  MoveStrip(StepTo(pointer));
  _previusDragPosition = pointer;
  const float frameStep = Step(_frameDragStart, pointer);
  if (frameStep != 0.0f) {
    _lastDragStep = frameStep;
    _lastDragTime = engine::Time::time();
  } else {
    _lastDragStep = _stepBeforeFrame;
    _lastDragTime = _timeBeforeFrame;
  }
}

void Aiming::Up() {
  const glm::vec3 pointer(engine::Input::instance().pointerPosition(), 0.0f);
  // The release's own way, with the moves of its frame before it.
  const bool draggedThisFrame = _dragFrame == engine::Time::frameCount();
  const float step = Step(draggedThisFrame ? _frameDragStart : _previusDragPosition, pointer);
  if (step != 0.0f) {
    _inertia = step;
    return;
  }
  // A real pointer lets go where its last move was, in that frame or a little later: the glide is the last
  // frame's step that moved the strip. A pointer that rested before letting go leaves the strip where it is.
  const bool flick = engine::Time::time() - _lastDragTime <= kFlickRelease;
  _inertia = flick ? _lastDragStep : 0.0f;
}

void Aiming::ResetValues() {
  _scrolImage->transform().setLocalPosition(_initLocalPostion);
}

glm::vec2 Aiming::ValidatePosition(const glm::vec2& i_newPosition) const {
  return {std::clamp(i_newPosition.x, _minLocalPosition, _maxLocalPosition), i_newPosition.y};
}

void Aiming::SetPercent(float i_percent) {
  _inertia = 0.0f;
  const glm::vec3 local = _scrolImage->transform().localPosition();
  const float x = i_percent / 100.0f * _sumMovingArea - _maxLocalPosition;
  const glm::vec2 clamped = ValidatePosition({x, local.y});
  _scrolImage->transform().setLocalPosition(glm::vec3(clamped, 0.0f));
}

float Aiming::StepTo(const glm::vec3& i_pointer) const {
  return Step(_previusDragPosition, i_pointer);
}

float Aiming::Step(const glm::vec3& i_from, const glm::vec3& i_to) const {
  return _aimingType == AimingType::Vertical ? i_to.y - i_from.y : i_to.x - i_from.x;
}

void Aiming::MoveStrip(float i_step) {
  const glm::vec3 local = _scrolImage->transform().localPosition();
  const glm::vec2 moved = ValidatePosition({local.x + i_step, local.y});
  _scrolImage->transform().setLocalPosition(glm::vec3(moved, 0.0f));
}

void Aiming::KeyboardDrag() {
  const engine::Input& input = engine::Input::instance();
  const bool vertical = _aimingType == AimingType::Vertical;
  const engine::Key plus = vertical ? engine::Key::Up : engine::Key::Right;
  const engine::Key minus = vertical ? engine::Key::Down : engine::Key::Left;
  if (input.keyPressedThisFrame(plus) || input.keyPressedThisFrame(minus)) _inertia = 0.0f;

  const int direction = (input.keyHeld(plus) ? 1 : 0) - (input.keyHeld(minus) ? 1 : 0);
  if (direction != 0) {
    _lastKeyStep = static_cast<float>(direction) * _keyDragSpeed * engine::Time::deltaTime();
    MoveStrip(_lastKeyStep);
    return;
  }
  if (input.keyReleasedThisFrame(plus) || input.keyReleasedThisFrame(minus)) _inertia = _lastKeyStep;
  _lastKeyStep = 0.0f;
}

void Aiming::ApplyInertia() {
  MoveStrip(_inertia);
  // Linear slowdown in time; the glide goes on, pinned, while the strip rests against a bound.
  const float loss = _damping * engine::Time::deltaTime();
  if (std::abs(_inertia) <= loss)
    _inertia = 0.0f;
  else
    _inertia -= std::copysign(loss, _inertia);
}

void Aiming::CalculateRotatePercentAndUpdateUi() {
  // A strip without travel (no sprite, or no range) stays at 0 rather than dividing by zero.
  _percent = _sumMovingArea > 0.0f
                 ? (_scrolImage->transform().localPosition().x + _maxLocalPosition) / _sumMovingArea * 100.0f
                 : 0.0f;

  const float value = _mortar->GetRotateAngle(_aimingType);
  _currentAngle = static_cast<int>(value);
  if (_angleText) _angleText->setText(std::to_string(_currentAngle));
  if (_currentAngle != _previousAngle) DoHaptic();
  _previousAngle = _currentAngle;
}

void Aiming::DoHaptic() {
  const double now = engine::Time::realtimeSinceStartup();
  if (now - _lastHupticTime < _minHupticInterval) return;
  _lastHupticTime = now;
  engine::Services::current().haptics().mediumImpact();
  if (_tickSound) _tickSound->Play();
}

}  // namespace game
