#include "game/flow/PlayerInstaller.h"

#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "game/mortar/Mortar.h"
#include "game/mortar/PlayerJoystick.h"
#include "game/ui/UpgradeButton.h"

namespace game {
namespace {

// An unset reference binds nothing; whoever needs that class then fails to resolve it, naming the class.
template <class T>
void bindIfSet(engine::Container& container, const engine::Ref<T>& instance) {
  if (instance) container.bind<T>(*instance);
}

}  // namespace

void PlayerInstaller::Register() {
  engine::registerComponent<PlayerInstaller>("PlayerInstaller")
      .field("_playerJoystick", &PlayerInstaller::_playerJoystick)
      .field("_vorlaith", &PlayerInstaller::_vorlaith)
      .required()
      .field("_upgradeButton", &PlayerInstaller::_upgradeButton);
}

void PlayerInstaller::InstallBindings(engine::Container& container) {
  bindIfSet(container, _playerJoystick);
  bindIfSet(container, _vorlaith);
  bindIfSet(container, _upgradeButton);
}

}  // namespace game
