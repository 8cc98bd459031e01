#include "game/units/HelperDamagebleUnit.h"

#include "engine/data/Registry.h"

namespace game {

void HelperDamagebleUnit::Register() {
  engine::registerComponent<HelperDamagebleUnit>("HelperDamagebleUnit")
      .base<DamagebleUnit>()
      .field("_nearbyObjects", &HelperDamagebleUnit::_nearbyObjects);
}

void HelperDamagebleUnit::TakeDamage() {
  // Only a helper that was alive when hit passes the damage on, so lists that lead back to a helper
  // already on the way end instead of recursing for ever.
  const bool wasAlive = isLive();
  DamagebleUnit::TakeDamage();
  if (!wasAlive) return;
  // Depth first: a helper in the list passes its damage on before the loop goes on.
  for (const auto& unit : std::vector<engine::Ref<DamagebleUnit>>(_nearbyObjects))
    if (unit) unit->TakeDamage();
}

}  // namespace game
