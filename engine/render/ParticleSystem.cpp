/*
 * Moves, ages and emits particles in steps. Update passes the frame time to simulate(), which
 * first advances the living particles, then walks the emission cycle and calls emit() for bursts
 * and for the steady rate. Play restarts the cycle here and below, while Stop only ends emission,
 * so simulate() goes on ageing what is left. Every random value comes from the one generator
 * state, so the order of draws is part of the result.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::Awake() {
  // Multiplying by a large odd number spreads neighbouring ids over all 64 bits, so systems made
  // one after another start from very different states.
  rng_ = 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(instanceId()) * 0xBF58476D1CE4E5B9ull);
  if (playOnAwake) playSelf();
}

void ParticleSystem::Update() {
  simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
  for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>()) p->playSelf();
}

void ParticleSystem::playSelf() {
  playing_ = true;
  time_ = 0.0f;
  burstDone_ = false;
  rateCarry_ = 0.0f;
  simulate(0.0f);  // a burst at time 0 appears in the frame Play was called
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

Color ParticleSystem::colorAt(const Particle& p) const {
  return Color::lerp(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::sizeAt(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.size * (1.0f + (endSizeScale - 1.0f) * t);
}

void ParticleSystem::simulate(float dt) {
  dt = std::max(dt, 0.0f);
  const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
  // Clamped so that strong drag stops a particle instead of reversing it: drag 2 over 0.6 s gives
  // 1 - 1.2, held at 0.
  const float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  // The dead go before anything is emitted, which frees room under maxParticles; new particles are
  // not aged by the step that makes them.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  const float cycle = std::max(duration, 1e-3f);
  float remaining = dt;
  // One pass a cycle touched by the step. With duration 1, time 0.9 and dt 0.3, a looping system
  // emits for 0.1 s, then starts a new cycle with 0.2 s left. The bound limits the work of a very
  // long step.
  for (int cycles = 0; cycles < 1000; ++cycles) {
    const float end = time_ + remaining;
    const float cycleEnd = std::min(end, cycle);
    if (!burstDone_ && burstTime <= cycleEnd) {
      burstDone_ = true;
      emit(burstCount);
    }
    if (rateOverTime > 0.0f) {
      // The fraction is carried over: at 10 a second and steps of 0.016 s, each adds 0.16, and the
      // seventh reaches 1.12, emits one and keeps 0.12.
      rateCarry_ += rateOverTime * std::max(cycleEnd - time_, 0.0f);
      const int n = static_cast<int>(rateCarry_);
      rateCarry_ -= static_cast<float>(n);
      emit(n);
    }
    if (end < cycle) {
      time_ = end;
      return;
    }
    if (!loop) {
      playing_ = false;
      return;
    }
    // The rest of the step belongs to the next cycle.
    remaining = end - cycle;
    time_ = 0.0f;
    burstDone_ = false;
  }
}

void ParticleSystem::emit(int count) {
  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const glm::quat rotation = t.rotation();
  // At maxParticles the rest of the count is dropped, not put off.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const glm::vec3 dir = rotation * randomDirection();
    Particle p;
    p.position = origin + dir * radius;
    p.velocity = dir * randomRange(startSpeedMin, startSpeedMax);
    // The floor keeps age / lifetime from dividing by zero in colorAt() and sizeAt().
    p.lifetime = std::max(randomRange(startLifetimeMin, startLifetimeMax), 1e-3f);
    p.size = randomRange(startSizeMin, startSizeMax);
    particles_.push_back(p);
  }
}

float ParticleSystem::random01() {
  // splitmix64: small, fast and the same everywhere.
  std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

glm::vec3 ParticleSystem::randomDirection() {
  const glm::vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
  // Uniform over the cap of directions within `maxAngle` of the axis.
  float maxAngle = glm::pi<float>();
  if (shape == Shape::Hemisphere) maxAngle = glm::half_pi<float>();
  if (shape == Shape::Cone) maxAngle = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
  const float cosMax = std::cos(maxAngle);
  // Equal steps in the cosine cover equal areas of the sphere. A 60° cone has cosMax 0.5, so
  // cosTheta runs from 1 down to 0.5.
  const float cosTheta = 1.0f - random01() * (1.0f - cosMax);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = random01() * glm::two_pi<float>();
  // A nearly vertical axis would make the cross product with up almost zero, so X is used there.
  const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
  const glm::vec3 v = glm::cross(axis, u);
  return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

}  // namespace engine
