#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/mortar/AimingType.h"

namespace engine {
class AudioSource;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Mortar;

// One aiming slider: a scale strip dragged along its local x axis that glides on after release and
// reports its place as a percentage. Its label shows the mortar's value for this slider.
class Aiming : public engine::Component {
 public:
  static void Register();

  void inject(engine::Container& container) override;
  void Awake() override;
  void Update() override;

  // Bound in scene data to the strip's press, drag and release.
  void Enter();
  void Drag();
  void Up();

  // Back to the strip's scene position.
  void ResetValues();
  // x clamped to the strip's travel, y unchanged.
  glm::vec2 ValidatePosition(const glm::vec2& i_newPosition) const;

  float percent() const { return _percent; }
  AimingType aimingType() const { return _aimingType; }
  engine::RectTransform& scrolImage() const { return *_scrolImage; }
  float inertia() const { return _inertia; }
  int currentAngle() const { return _currentAngle; }
  // Puts the strip at a percentage of its travel, glide stopped (automation's "sliders" command).
  void SetPercent(float i_percent);

 private:
  void ApplyInertia();
  void CalculateRotatePercentAndUpdateUi();
  void DoHaptic();
  // Arrow keys move the strip the way a drag does: a press stops a glide, holding moves it, letting go
  // leaves the last step as the glide.
  void KeyboardDrag();
  float StepTo(const glm::vec3& i_pointer) const;
  float Step(const glm::vec3& i_from, const glm::vec3& i_to) const;
  void MoveStrip(float i_step);

  engine::Ref<engine::Text> _angleText;
  // The tick heard beside each haptic tick.
  engine::Ref<engine::AudioSource> _tickSound;
  AimingType _aimingType = AimingType::Horizontal;
  engine::Ref<engine::RectTransform> _scrolImage;
  float _damping = 0.0f;
  float _minHupticInterval = 0.05f;
  engine::Ref<Mortar> _mortar;
  float _inertia = 0.0f;
  int _previousAngle = 0;
  int _currentAngle = 0;
  float _minLocalPosition = 0.0f;
  float _maxLocalPosition = 0.0f;
  float _percent = 0.0f;
  float _sumMovingArea = 0.0f;
  glm::vec3 _previusDragPosition{0.0f};
  double _lastHupticTime = 0.0;  // real time; a float loses the interval after hours of play
  glm::vec3 _initLocalPostion{0.0f};
  // The last frame's drag step that moved the strip, and when (engine time): what a release inherits.
  float _lastDragStep = 0.0f;
  double _lastDragTime = 0.0;
  // The frame of the last drag event, where the pointer was before that frame's moves, and the inherited
  // step as it stood then.
  int _dragFrame = -1;
  glm::vec3 _frameDragStart{0.0f};
  float _stepBeforeFrame = 0.0f;
  double _timeBeforeFrame = 0.0;
  // Longest rest between the last move and the release that still counts as a flick.
  static constexpr double kFlickRelease = 0.1;
  // Desktop keys: screen pixels per second of a held arrow key.
  float _keyDragSpeed = 600.0f;
  float _lastKeyStep = 0.0f;
};

}  // namespace game
