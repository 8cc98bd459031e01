#include "app/ShotOutcome.h"

#include <algorithm>
#include <set>

#include "engine/physics/Collider.h"
#include "game/levels/Level.h"
#include "game/units/DamagebleUnit.h"
#include "game/units/FriendlyUnit.h"
#include "game/units/HelperDamagebleUnit.h"

namespace app {
namespace {

bool listed(const game::Level::Units& units, const game::DamagebleUnit* unit) {
  return std::any_of(units.begin(), units.end(), [unit](const auto& u) { return u.get() == unit; });
}

}  // namespace

ShotOutcome ShotOutcome::of(const game::PhysicsHit& hit, const game::Level& level) {
  ShotOutcome out;
  out.point = hit.position;
  out.hit = !hit.collider.empty();
  std::set<const game::DamagebleUnit*> dead;
  // One unit's own damage as DamagebleUnit::TakeDamage and its overrides do it, on a copy of the state: a
  // dead unit ignores damage, except that a friendly unit loses the level whenever it is hit. The chain
  // from helper to helper is the game's own.
  auto damage = [&](game::DamagebleUnit& unit) {
    if (dynamic_cast<game::FriendlyUnit*>(&unit)) out.friendly = true;
    if (!unit.isLive() || dead.contains(&unit)) return;
    dead.insert(&unit);
    out.destroyed.push_back(&unit);
  };
  for (const auto& collider : hit.collider) {
    if (!collider) continue;
    auto* unit = dynamic_cast<game::DamagebleUnit*>(level.GetEnemyBySceneObject(collider->gameObject()));
    if (!unit) continue;
    if (std::find(out.reached.begin(), out.reached.end(), unit) == out.reached.end())
      out.reached.push_back(unit);
    game::HelperDamagebleUnit::DamageChain(*unit, damage);
  }
  int aliveEnemies = 0;
  std::set<const game::DamagebleUnit*> counted;
  for (const auto& enemy : level.Enemies())
    if (enemy && enemy->isLive() && counted.insert(enemy.get()).second) ++aliveEnemies;
  for (const game::DamagebleUnit* unit : out.destroyed) {
    if (listed(level.Enemies(), unit)) ++out.enemies;
    if (dynamic_cast<const game::HelperDamagebleUnit*>(unit)) ++out.helpers;
  }
  out.wins = aliveEnemies > 0 && out.enemies == aliveEnemies;
  return out;
}

}  // namespace app
