/*
 * Registers an enemy that adds nothing to its base unit's fields.
 */
#include "game/units/Enemy.h"

#include "engine/data/Registry.h"

namespace game {

void Enemy::Register() {
  engine::registerComponent<Enemy>("Enemy").base<DamagebleUnit>();
}

}  // namespace game
