#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/units/DamagebleUnit.h"

namespace game {

// A unit whose destruction destroys the units standing near it (a fuel depot, an ammunition crate).
class HelperDamagebleUnit : public DamagebleUnit {
 public:
  static void Register();

  void TakeDamage() override;

 private:
  std::vector<engine::Ref<DamagebleUnit>> _nearbyObjects;
};

}  // namespace game
