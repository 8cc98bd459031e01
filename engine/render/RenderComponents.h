#pragma once

namespace engine {

// Registers the render components, their data fields and operations, and the Material data asset with
// the scene-data registry. Safe to call more than once.
void registerRenderComponents();

}  // namespace engine
