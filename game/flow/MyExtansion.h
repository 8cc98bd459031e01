#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/LayerMask.h"
#include "game/mortar/PhysicsHit.h"

namespace engine {
class Component;
class LineRenderer;
}  // namespace engine

namespace game {

// Extension operations shared by the game's components.
class MyExtansion {
 public:
  // Runs i_function once, i_delay seconds of engine time from now, as a routine of host; returns at once.
  // The pending call ends with its host, and nothing cancels it.
  static void Invoke(engine::Component& host, std::function<void()> i_function, float i_delay);

  // The shell's arc from startPosition, launched at force / mass and falling under the physics world's
  // gravity, evaluated at the world's fixed steps for at most maxStepCount points. Each chord is
  // ray-tested on every layer not in ignorMask; at the first contact the colliders of damagebleMask
  // within radius of the chord's start are returned with that point. ln, when given, receives the
  // evaluated points.
  static PhysicsHit CalculatePhysicsHit(const glm::vec3& force, float mass, const glm::vec3& startPosition,
                                        engine::LayerMask damagebleMask, engine::LayerMask ignorMask,
                                        engine::LineRenderer* ln, float radius, int maxStepCount);
};

}  // namespace game
