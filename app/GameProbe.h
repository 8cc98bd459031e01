#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Scene;
}

namespace app {

// What the automation interface asks of the game beyond the engine: its state, its sliders and its own shot
// prediction. Kept apart so the driver's protocol does not depend on the game's classes.
class GameProbe {
 public:
  virtual ~GameProbe() = default;
  // Adds the game's fields to a state reply.
  virtual void describe(engine::Scene& scene, nlohmann::json& state) = 0;
  // Puts both slider strips at these percentages; an error text when it can't.
  virtual std::string setSliders(engine::Scene& scene, float horizontal, float vertical) = 0;
  // The predicted impact for these slider percentages, firing nothing; sets `error` when it can't.
  virtual nlohmann::json predict(engine::Scene& scene, float horizontal, float vertical,
                                 std::string& error) = 0;
};

}  // namespace app
