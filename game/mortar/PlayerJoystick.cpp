#include "game/mortar/PlayerJoystick.h"

#include "engine/data/Registry.h"
#include "game/mortar/Aiming.h"

namespace game {

void PlayerJoystick::Register() {
  engine::registerComponent<PlayerJoystick>("PlayerJoystick")
      .field("_horizontalAiming", &PlayerJoystick::_horizontalAiming)
      .required()
      .field("_verticalAiming", &PlayerJoystick::_verticalAiming)
      .required();
}

std::pair<float, float> PlayerJoystick::GetPercentes() const {
  return {_horizontalAiming->percent(), _verticalAiming->percent()};
}

}  // namespace game
