#include "engine/rig/NoiseStage.h"

#include <cmath>
#include <cstdint>

namespace engine {

void NoiseStage::advance(float deltaTime) {
  // Data may have written the seed directly.
  if (seed_ != builtSeed_) {
    noise_ = PerlinNoise(static_cast<std::uint32_t>(seed_));
    builtSeed_ = seed_;
  }
  // The noise repeats every period, so wrapping keeps float precision over long sessions.
  time_ = std::fmod(time_ + deltaTime * frequency_ * frequencyGain_, PerlinNoise::kPeriod);
  if (time_ < 0.0f) time_ += PerlinNoise::kPeriod;
}

glm::vec3 NoiseStage::sample(int firstChannel, const glm::vec3& amplitude) const {
  if (amplitudeGain_ == 0.0f || !enabled()) return glm::vec3(0.0f);
  return amplitudeGain_ * amplitude *
         glm::vec3(noise_.at(time_, firstChannel), noise_.at(time_, firstChannel + 1),
                   noise_.at(time_, firstChannel + 2));
}

glm::vec3 NoiseStage::positionOffset() const {
  return sample(0, positionAmplitude_);
}

glm::vec3 NoiseStage::rotationOffset() const {
  return sample(3, rotationAmplitude_);
}

}  // namespace engine
