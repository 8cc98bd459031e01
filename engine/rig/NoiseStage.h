#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/rig/PerlinNoise.h"

namespace engine {

// Perlin shake of the virtual camera on the same object: the profile (amplitudes and frequency) scaled by
// the amplitude and frequency gains. The gain starts at 0, so a camera is calm until something asks it to
// shake; a disabled stage does not shake either.
class NoiseStage : public Component {
 public:
  float amplitudeGain() const { return amplitudeGain_; }
  void setAmplitudeGain(float gain) { amplitudeGain_ = gain; }
  float frequencyGain() const { return frequencyGain_; }
  void setFrequencyGain(float gain) { frequencyGain_ = gain; }

  // Along the camera's own axes, world units.
  const glm::vec3& positionAmplitude() const { return positionAmplitude_; }
  void setPositionAmplitude(const glm::vec3& a) { positionAmplitude_ = a; }
  // Pitch, yaw, roll in degrees.
  const glm::vec3& rotationAmplitude() const { return rotationAmplitude_; }
  void setRotationAmplitude(const glm::vec3& a) { rotationAmplitude_ = a; }
  // Noise cycles per second at frequency gain 1.
  float frequency() const { return frequency_; }
  void setFrequency(float hz) { frequency_ = hz; }
  int seed() const { return seed_; }
  void setSeed(int seed) { seed_ = seed; }

  // Called by the virtual camera each rig update.
  void advance(float deltaTime);

  // The shake right now, gains applied; exactly zero at amplitude gain 0.
  glm::vec3 positionOffset() const;
  glm::vec3 rotationOffset() const;

 private:
  friend void registerRigComponents();

  glm::vec3 sample(int firstChannel, const glm::vec3& amplitude) const;

  float amplitudeGain_ = 0.0f;
  float frequencyGain_ = 1.0f;
  glm::vec3 positionAmplitude_{0.05f};
  glm::vec3 rotationAmplitude_{0.6f, 0.6f, 0.3f};
  float frequency_ = 8.0f;
  int seed_ = 0;

  PerlinNoise noise_{0};
  int builtSeed_ = 0;
  float time_ = 0.0f;
};

}  // namespace engine
