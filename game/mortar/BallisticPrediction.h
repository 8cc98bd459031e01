#pragma once

#include <glm/glm.hpp>

#include "engine/core/LayerMask.h"
#include "game/mortar/PhysicsHit.h"

namespace engine {
class LineRenderer;
}

namespace game {

// Two evaluations of the shot prediction (parameters as MyExtansion::CalculatePhysicsHit). ChordByChord is
// the plain loop, one raycast per physics step. Swept returns the same result bit for bit and fills the
// line the same way, but ray-tests runs of chords against the world at once and stops as soon as the arc
// has fallen below everything in the world; it is the one the game uses, ChordByChord is its reference.
class BallisticPrediction {
 public:
  static PhysicsHit ChordByChord(const glm::vec3& force, float mass, const glm::vec3& startPosition,
                                 engine::LayerMask damagebleMask, engine::LayerMask ignorMask,
                                 engine::LineRenderer* ln, float radius, int maxStepCount);
  static PhysicsHit Swept(const glm::vec3& force, float mass, const glm::vec3& startPosition,
                          engine::LayerMask damagebleMask, engine::LayerMask ignorMask,
                          engine::LineRenderer* ln, float radius, int maxStepCount);
};

}  // namespace game
