#pragma once

namespace engine {

// Registers the UI classes and their data fields with the scene-data registry. Safe to call more than once.
void registerUiComponents();

}  // namespace engine
