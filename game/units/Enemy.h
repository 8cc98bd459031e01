#pragma once

#include "game/units/DamagebleUnit.h"

namespace game {

// A plain enemy.
class Enemy : public DamagebleUnit {
 public:
  static void Register();
};

}  // namespace game
