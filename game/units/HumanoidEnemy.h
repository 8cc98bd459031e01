#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/units/Enemy.h"

namespace game {

class Humanoid;

// A squad of figures that die together as one unit, with one collider and one death record.
class HumanoidEnemy : public Enemy {
 public:
  static void Register();

  void TakeDamage() override;

 private:
  std::vector<engine::Ref<Humanoid>> _humanoids;
};

}  // namespace game
