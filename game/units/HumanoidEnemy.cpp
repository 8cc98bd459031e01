/*
 * Passes a squad's death or revival on to its figures, after the base unit has settled its own
 * state.
 */
#include "game/units/HumanoidEnemy.h"

#include "engine/data/Registry.h"
#include "game/units/Humanoid.h"

namespace game {

void HumanoidEnemy::Register() {
  engine::registerComponent<HumanoidEnemy>("HumanoidEnemy")
      .base<Enemy>()
      .field("_humanoids", &HumanoidEnemy::_humanoids);
}

void HumanoidEnemy::TakeDamage() {
  // The squad reports its death before any figure falls.
  Enemy::TakeDamage();
  for (const auto& humanoid : _humanoids)
    if (humanoid) humanoid->TakeDamage();
}

void HumanoidEnemy::TryActive() {
  // Must come first: it reads the death record and sets the alive flag that the loop tests for
  // each figure.
  Enemy::TryActive();
  for (const auto& humanoid : _humanoids) {
    if (!humanoid) continue;
    if (isLive())
      humanoid->Revive();
    else
      humanoid->TakeDamage();
  }
}

}  // namespace game
