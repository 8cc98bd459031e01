/*
 * Fills a scene with random but seeded content around the origin. The ground comes first, because
 * everything placed later asks it for the height at its spot. Buildings, units and trigger volumes
 * then draw their positions in turn from one generator, so an added or removed draw shifts all
 * that follow. The struct keeps the height data and plain pointers to the buildings and units it
 * made.
 */
#pragma once

// A world shaped like a level, for the shot prediction's tests and benchmark: a 128 x 128 hilly
// heightfield, static buildings, bodies on the unit layer and a few explosion volumes (layer-7 triggers).

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/TerrainData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace testsupport {

// Small deterministic generator (the standard distributions differ between libraries).
class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The top 24 bits fit a float exactly, so the fraction runs from 0 to just under 1. A draw of
  // 2^23 gives 0.5, which uniform(-180, 180) turns into 0.
  float uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
  }
  // n must be positive: zero would divide by zero, and a negative n would become a huge unsigned
  // value.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

struct LevelLikeWorld {
  static constexpr int kUnitLayer = 8;
  static constexpr int kAreaLayer = 7;
  static constexpr int kBuildingLayer = 0;
  static constexpr float kHalfSize = 200.0f;

  // The terrain collider gets a raw pointer to this data, so this struct must outlive the
  // collider's use of it.
  std::unique_ptr<engine::TerrainData> terrain = std::make_unique<engine::TerrainData>();
  // The scene creates these objects; the pointers here are good only while they exist in it.
  std::vector<engine::GameObject*> units;
  std::vector<engine::GameObject*> buildings;

  // The terrain's corner sits at (-200, -200), so world coordinates are shifted into its own: the
  // world origin reads the height at (200, 200), the middle.
  float groundAt(float x, float z) const { return terrain->heightAt(x + kHalfSize, z + kHalfSize); }

  void build(engine::Scene& scene, std::uint64_t seed = 7) {
    SplitMix rng(seed);
    terrain->resolution = 128;
    terrain->size = glm::vec3(2.0f * kHalfSize, 30.0f, 2.0f * kHalfSize);
    terrain->heights.resize(128 * 128);
    for (int z = 0; z < 128; ++z)
      for (int x = 0; x < 128; ++x) {
        // Divided by 127, not 128, so the last sample lands exactly on 1.
        const float fx = static_cast<float>(x) / 127.0f, fz = static_cast<float>(z) / 127.0f;
        // The waves add at most 0.3 either way, so h stays between 0.05 and 0.65 and the clamp
        // matters only if these factors grow.
        const float h = 0.35f + 0.2f * std::sin(fx * 9.0f) * std::cos(fz * 7.0f) +
                        0.1f * std::sin(fx * 23.0f + fz * 17.0f);
        terrain->heights[static_cast<std::size_t>(z * 128 + x)] = glm::clamp(h, 0.0f, 1.0f);
      }
    auto& ground = scene.createObject("Terrain");
    ground.transform().setPosition({-kHalfSize, 0.0f, -kHalfSize});
    ground.addComponent<engine::TerrainCollider>().terrainData = terrain.get();

    for (int i = 0; i < 60; ++i) {
      const float x = rng.uniform(-180.0f, 180.0f), z = rng.uniform(-180.0f, 180.0f);
      const glm::vec3 size(rng.uniform(3.0f, 12.0f), rng.uniform(3.0f, 15.0f), rng.uniform(3.0f, 12.0f));
      auto& b = scene.createObject("Building" + std::to_string(i));
      b.setLayer(kBuildingLayer);
      // The centre goes up by half the height less 0.5, sinking the base into the slope: on ground
      // at 12, a building 10 high is centred at 16.5 and starts at 11.5.
      b.transform().setPosition({x, groundAt(x, z) + size.y * 0.5f - 0.5f, z});
      b.transform().setEulerAngles({0.0f, rng.uniform(0.0f, 90.0f), 0.0f});
      b.addComponent<engine::BoxCollider>().size = size;
      buildings.push_back(&b);
    }
    for (int i = 0; i < 30; ++i) {
      const float x = rng.uniform(-150.0f, 150.0f), z = rng.uniform(-150.0f, 150.0f);
      auto& u = scene.createObject("Unit" + std::to_string(i));
      u.setLayer(kUnitLayer);
      u.transform().setPosition({x, groundAt(x, z) + 1.0f, z});
      auto& body = u.addComponent<engine::Rigidbody>();
      // Every third body is kinematic and every second one a box, so both shapes occur in both
      // kinds: unit 0 is a kinematic box, 1 a dynamic capsule, 2 a dynamic box, 3 a kinematic
      // capsule.
      body.isKinematic = i % 3 == 0;
      if (i % 2 == 0) {
        u.addComponent<engine::BoxCollider>().size = {2.0f, 2.0f, 4.0f};
      } else {
        auto& capsule = u.addComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        // A second collider on one object: listed once per collider by the explosion query.
        u.addComponent<engine::SphereCollider>().center = {0.0f, 1.2f, 0.0f};
      }
      units.push_back(&u);
    }
    for (int i = 0; i < 4; ++i) {
      const float x = rng.uniform(-120.0f, 120.0f), z = rng.uniform(-120.0f, 120.0f);
      auto& area = scene.createObject("ExplosionArea" + std::to_string(i));
      area.setLayer(kAreaLayer);
      // Half of the box's height of 20, so the volume starts at ground level under its centre.
      area.transform().setPosition({x, groundAt(x, z) + 10.0f, z});
      auto& box = area.addComponent<engine::BoxCollider>();
      box.size = {30.0f, 20.0f, 30.0f};
      box.isTrigger = true;
    }
  }
};

}  // namespace testsupport
