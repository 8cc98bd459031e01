#pragma once

namespace engine {

// Registers the physics components (and the terrain data asset their heightfields read) with the scene-data
// registry. Safe to call more than once.
void registerPhysicsComponents();

}  // namespace engine
