#pragma once

#include "app/GameProbe.h"

namespace app {

// The game's side of the automation interface, read from the running game scene.
class GameState : public GameProbe {
 public:
  void describe(engine::Scene& scene, nlohmann::json& state) override;
  std::string setSliders(engine::Scene& scene, float horizontal, float vertical) override;
  nlohmann::json predict(engine::Scene& scene, float horizontal, float vertical, std::string& error) override;

  // The little a replay compares to find where it went another way: scene, game mode, level, money,
  // shells used and units alive.
  static nlohmann::json check(engine::Scene* scene);
};

}  // namespace app
