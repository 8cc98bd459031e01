#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class Aiming;

// The control panel: the two aiming sliders, whose percentages the mortar aims by.
class PlayerJoystick : public engine::Component {
 public:
  // true when the player enters the scanning view, false when they leave it.
  static inline engine::Event<bool> onScanModeEnter;

  static void Register();

  // (horizontal, vertical) slider percentages.
  std::pair<float, float> GetPercentes() const;

  Aiming& horizontalAiming() const { return *_horizontalAiming; }
  Aiming& verticalAiming() const { return *_verticalAiming; }

 private:
  engine::Ref<Aiming> _horizontalAiming;
  engine::Ref<Aiming> _verticalAiming;
};

}  // namespace game
