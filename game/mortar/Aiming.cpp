#include "game/mortar/Aiming.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/core/Transform.h"
#include "engine/data/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/flow/GameManager.h"
#include "game/mortar/Mortar.h"

namespace game {

void Aiming::Register() {
  engine::registerComponent<Aiming>("Aiming")
      .enumField("_aimingType", &Aiming::_aimingType,
                 {{"Horizontal", AimingType::Horizontal}, {"Vertical", AimingType::Vertical}})
      .field("_scrolImage", &Aiming::_scrolImage)
      .required();
}

void Aiming::inject(engine::Container& container) {
  _mortar = container.resolve<Mortar>();
}

void Aiming::Awake() {
  engine::RectTransform& strip = *_scrolImage;
  const engine::UiImage* image = strip.gameObject().getComponent<engine::UiImage>();
  const float tile = image ? image->spritePixelSize().x : 0.0f;
  // Both sliders are sized from the horizontal range, read once from the data current now.
  strip.setSize(0, tile / 10.0f * _mortar->getHorizontalRotationRange());
  const float travel = strip.size().x * strip.transform().localScale().x;
  _minLocalPosition = -0.5f * travel;
  _maxLocalPosition = 0.5f * travel;
  _sumMovingArea = 0.5f * travel + 0.5f * travel;
  _initLocalPostion = strip.transform().localPosition();
  GameManager::onGameWin.subscribe(this, &Aiming::ResetValues);
  GameManager::onGameLoss.subscribe(this, &Aiming::ResetValues);
  ResetValues();
}

void Aiming::Update() {
  if (!gameObject().activeInHierarchy()) return;
  CalculateRotatePercent();
}

void Aiming::ResetValues() {
  _scrolImage->transform().setLocalPosition(_initLocalPostion);
}

glm::vec2 Aiming::ValidatePosition(const glm::vec2& i_newPosition) const {
  return {std::clamp(i_newPosition.x, _minLocalPosition, _maxLocalPosition), i_newPosition.y};
}

void Aiming::CalculateRotatePercent() {
  _percent = (_scrolImage->transform().localPosition().x + _maxLocalPosition) / _sumMovingArea * 100.0f;
}

}  // namespace game
