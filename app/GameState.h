#pragma once

#include "app/GameProbe.h"

namespace app {

// The game's side of the automation interface, read from the running game scene.
class GameState : public GameProbe {
 public:
  void describe(engine::Scene& scene, nlohmann::json& state) override;
  std::string setSliders(engine::Scene& scene, float horizontal, float vertical) override;
  nlohmann::json predict(engine::Scene& scene, float horizontal, float vertical, std::string& error) override;
};

}  // namespace app
