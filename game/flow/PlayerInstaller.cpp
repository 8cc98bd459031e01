/*
 * Brings the joystick, mortar and upgrade button from scene data into the container, where
 * GameManager, for one, finds the mortar.
 */
#include "game/flow/PlayerInstaller.h"

#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "game/mortar/Mortar.h"
#include "game/mortar/PlayerJoystick.h"
#include "game/ui/UpgradeButton.h"

namespace game {
// Only _vorlaith is followed by required(), so a scene may omit the joystick or the upgrade
// button.
void PlayerInstaller::Register() {
  engine::registerComponent<PlayerInstaller>("PlayerInstaller")
      .field("_playerJoystick", &PlayerInstaller::_playerJoystick)
      .field("_vorlaith", &PlayerInstaller::_vorlaith)
      .required()
      .field("_upgradeButton", &PlayerInstaller::_upgradeButton);
}

void PlayerInstaller::InstallBindings(engine::Container& container) {
  engine::bindIfSet(container, _playerJoystick);
  // Bound as Mortar, the type GameManager::inject asks for; the field's own name matters only to
  // scene data.
  engine::bindIfSet(container, _vorlaith);
  engine::bindIfSet(container, _upgradeButton);
}

}  // namespace game
