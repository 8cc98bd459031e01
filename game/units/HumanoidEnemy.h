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
  // The figures follow the squad: down when it comes up dead, standing when it comes up alive.
  void TryActive() override;

 private:
  std::vector<engine::Ref<Humanoid>> _humanoids;
};

}  // namespace game
