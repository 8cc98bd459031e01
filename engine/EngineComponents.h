#pragma once

namespace engine {

// Registers every engine component class. It sits above the engine's modules so that the data layer,
// which reads the registry, needs none of the modules that fill it. Safe to call more than once.
void registerEngineComponents();

}  // namespace engine
