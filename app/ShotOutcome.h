#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "game/mortar/PhysicsHit.h"

namespace game {
class DamagebleUnit;
class Level;
}  // namespace game

namespace app {

// What a predicted shot would do to the current level, worked out the way the shell's contact does it:
// every collider the explosion reaches is looked up in the level, each unit found is damaged, and a helper
// that dies takes the units near it along. Nothing in the level is changed.
struct ShotOutcome {
  glm::vec3 point{0.0f};
  // The explosion reached at least one damageable collider (the game's "hit").
  bool hit = false;
  // Units the explosion reaches, once each, in the order of the colliders.
  std::vector<game::DamagebleUnit*> reached;
  // Every unit that would die, helper chains included, in the order they would.
  std::vector<game::DamagebleUnit*> destroyed;
  int enemies = 0;        // listed enemies among the destroyed
  int helpers = 0;        // helper units among the destroyed
  bool friendly = false;  // a friendly unit would be hit, which loses the level
  bool wins = false;      // no listed enemy would be left alive

  static ShotOutcome of(const game::PhysicsHit& hit, const game::Level& level);
};

}  // namespace app
