#include "game/flow/PlayerInstaller.h"

#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "game/mortar/Mortar.h"

namespace game {

void PlayerInstaller::Register() {
  engine::registerComponent<PlayerInstaller>("PlayerInstaller")
      .field("_vorlaith", &PlayerInstaller::_vorlaith)
      .required();
}

void PlayerInstaller::InstallBindings(engine::Container& container) {
  if (_vorlaith) container.bind<Mortar>(*_vorlaith);
}

}  // namespace game
