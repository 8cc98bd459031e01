#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/mortar/AimingType.h"

namespace engine {
class RectTransform;
}

namespace game {

class Mortar;

// One aiming slider: a scale strip along its local x axis whose place between its bounds is the slider's
// percentage. The strip is sized from the mortar's horizontal range, one sprite tile per 10 degrees.
class Aiming : public engine::Component {
 public:
  static void Register();

  void inject(engine::Container& container) override;
  void Awake() override;
  void Update() override;

  // Back to the strip's scene position.
  void ResetValues();
  // x clamped to the strip's travel, y unchanged.
  glm::vec2 ValidatePosition(const glm::vec2& i_newPosition) const;

  float percent() const { return _percent; }
  AimingType aimingType() const { return _aimingType; }
  engine::RectTransform& scrolImage() const { return *_scrolImage; }

 private:
  void CalculateRotatePercent();

  AimingType _aimingType = AimingType::Horizontal;
  engine::Ref<engine::RectTransform> _scrolImage;
  engine::Ref<Mortar> _mortar;
  float _minLocalPosition = 0.0f;
  float _maxLocalPosition = 0.0f;
  float _percent = 0.0f;
  float _sumMovingArea = 0.0f;
  glm::vec3 _initLocalPostion{0.0f};
};

}  // namespace game
