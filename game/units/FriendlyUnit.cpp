#include "game/units/FriendlyUnit.h"

#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "game/flow/GameManager.h"
#include "game/flow/LossMode.h"

namespace game {

void FriendlyUnit::Register() {
  engine::registerComponent<FriendlyUnit>("FriendlyUnit").base<DamagebleUnit>();
}

void FriendlyUnit::inject(engine::Container& container) {
  _gameManager = container.resolve<GameManager>();
}

void FriendlyUnit::TakeDamage() {
  DamagebleUnit::TakeDamage();
  // Also when it was already destroyed: every hit on a friendly unit loses the level.
  _gameManager->SwitchGameMode(_gameManager->lossMode());
}

}  // namespace game
