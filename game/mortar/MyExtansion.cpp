/*
 * Forwards a shot prediction to BallisticPrediction::Swept with the arguments unchanged and
 * returns its PhysicsHit as it comes, so a change to the arc or to the contact rules belongs
 * there.
 */
#include "game/flow/MyExtansion.h"

#include "game/mortar/BallisticPrediction.h"

namespace game {

PhysicsHit MyExtansion::CalculatePhysicsHit(const glm::vec3& force, float mass,
                                            const glm::vec3& startPosition, engine::LayerMask damagebleMask,
                                            engine::LayerMask ignorMask, engine::LineRenderer* ln,
                                            float radius, int maxStepCount) {
  return BallisticPrediction::Swept(force, mass, startPosition, damagebleMask, ignorMask, ln, radius,
                                    maxStepCount);
}

}  // namespace game
