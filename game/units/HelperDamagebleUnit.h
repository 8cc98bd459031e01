#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/units/DamagebleUnit.h"

namespace game {

// A unit whose destruction destroys the units standing near it (a fuel depot, an ammunition crate).
class HelperDamagebleUnit : public DamagebleUnit {
 public:
  static void Register();

  void TakeDamage() override;

  // The units one hit on `i_unit` reaches, in the order they take it: the unit, then, for a helper, each
  // unit of its list, depth first, whether or not the helper was still alive. A helper already on the
  // current chain is skipped, which cuts a cycle and nothing else. `i_step` is one unit's own damage,
  // without the passing on; the shot's prediction walks the same chain with a step that changes nothing.
  static void DamageChain(DamagebleUnit& i_unit, const std::function<void(DamagebleUnit&)>& i_step);

 private:
  std::vector<engine::Ref<DamagebleUnit>> _nearbyObjects;
};

}  // namespace game
