/*
 * Spreads one hit through linked units by a depth-first walk, with the damage itself passed in as
 * a step.
 */
#include "game/units/HelperDamagebleUnit.h"

#include <algorithm>

#include "engine/data/Registry.h"

namespace game {

void HelperDamagebleUnit::Register() {
  engine::registerComponent<HelperDamagebleUnit>("HelperDamagebleUnit")
      .base<DamagebleUnit>()
      .field("_nearbyObjects", &HelperDamagebleUnit::_nearbyObjects);
}

void HelperDamagebleUnit::TakeDamage() {
  DamageChain(*this, [](DamagebleUnit& unit) {
    // The qualified call damages just this unit; the virtual one would start a new chain from
    // inside the walk.
    if (auto* helper = dynamic_cast<HelperDamagebleUnit*>(&unit))
      helper->DamagebleUnit::TakeDamage();
    else
      unit.TakeDamage();
  });
}

void HelperDamagebleUnit::DamageChain(DamagebleUnit& i_unit,
                                      const std::function<void(DamagebleUnit&)>& i_step) {
  // The path from the first unit hit down to here: a helper met again on it closes a cycle.
  std::vector<const HelperDamagebleUnit*> chain;
  std::function<void(DamagebleUnit&)> walk = [&](DamagebleUnit& unit) {
    auto* helper = dynamic_cast<HelperDamagebleUnit*>(&unit);
    if (helper && std::find(chain.begin(), chain.end(), helper) != chain.end()) return;
    i_step(unit);
    if (!helper) return;
    chain.push_back(helper);
    // Walks a copy, so a step that changes the list cannot upset the loop.
    for (const auto& next : std::vector<engine::Ref<DamagebleUnit>>(helper->_nearbyObjects))
      if (next) walk(*next);
    // Leaving the path lets another branch reach this helper again: if A lists B and C, and B
    // lists C, the order is A, B, C, C.
    chain.pop_back();
  };
  walk(i_unit);
}

}  // namespace game
