#pragma once

namespace engine {

// How Rigidbody::addForce applies its vector.
enum class ForceMode {
  Force,          // mass × length / s², spread over the next physics step
  Acceleration,   // length / s², over the next step, whatever the mass
  Impulse,        // mass × length / s, at once
  VelocityChange  // length / s, at once, whatever the mass
};

}  // namespace engine
