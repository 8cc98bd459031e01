#pragma once

#include <string>

#include "app/ShotOutcome.h"
#include "game/mortar/PhysicsHit.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {
class Level;
class Mortar;
}  // namespace game

namespace app {

// The game's own shot prediction for slider positions that are not (yet) set: the mortar's aiming formulas
// with its current data, its pivots turned for the moment of the calculation and put back, and the
// prediction the firing sequence makes. Fires nothing and leaves every transform as it found it.
class ShotPredictor {
 public:
  explicit ShotPredictor(engine::Scene& scene);

  // Empty when the scene has what a prediction needs (mortar, its data and pivots, a current level).
  const std::string& error() const { return error_; }

  game::PhysicsHit predict(float h, float v) const;
  ShotOutcome outcome(float h, float v) const;

  static constexpr int kMaxStepCount = 5000;

 private:
  game::Mortar* mortar_ = nullptr;
  game::Level* level_ = nullptr;
  engine::Transform* horizontal_ = nullptr;
  engine::Transform* vertical_ = nullptr;
  engine::Transform* spawn_ = nullptr;
  std::string error_;
};

}  // namespace app
