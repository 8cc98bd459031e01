#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// A burst effect (explosions, muzzle flashes, dust) simulated in world space on engine time and drawn as
// soft camera-facing discs. Random numbers are seeded from the instance id, so headless runs repeat.
class ParticleSystem : public Component {
 public:
  enum class Shape { Sphere, Hemisphere, Cone };
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
  };

  float duration = 1.0f;  // length of one emission cycle
  bool loop = false;
  bool playOnAwake = false;
  int burstCount = 20;  // particles emitted at once, burstTime seconds into each cycle
  float burstTime = 0.0f;
  float rateOverTime = 0.0f;  // particles a second, besides the bursts
  int maxParticles = 1000;

  Shape shape = Shape::Sphere;
  glm::vec3 direction{0.0f, 1.0f, 0.0f};  // local axis of the hemisphere or cone
  float coneAngle = 25.0f;                // half-angle in degrees
  float radius = 0.0f;                    // particles start this far out along their direction

  float startSpeedMin = 2.0f, startSpeedMax = 5.0f;
  float startLifetimeMin = 0.6f, startLifetimeMax = 1.2f;
  float startSizeMin = 0.3f, startSizeMax = 0.6f;
  float endSizeScale = 1.5f;  // size over life: start size at birth, start size × this at death
  Color startColor{1.0f, 0.8f, 0.35f, 1.0f};
  Color endColor{0.3f, 0.3f, 0.3f, 0.0f};  // colour over life, blended from startColor
  float gravityModifier = 0.0f;            // × 9.81 units/s² downwards
  float drag = 0.0f;                       // fraction of speed lost a second

  // Starts emitting from the beginning of the cycle (again, if it was playing), here and in every
  // particle system below this object.
  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  // Removes live particles.
  void Clear();

  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  Color colorAt(const Particle& p) const;
  float sizeAt(const Particle& p) const;

  // Advances by dt seconds (Update does this with the frame's engine time).
  void simulate(float dt);

  void Awake() override;
  void Update() override;

 private:
  void playSelf();
  void emit(int count);
  float random01();
  float randomRange(float a, float b) { return a + (b - a) * random01(); }
  glm::vec3 randomDirection();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0.0f;
  bool burstDone_ = false;
  float rateCarry_ = 0.0f;
  std::uint64_t rng_ = 0;
};

}  // namespace engine
