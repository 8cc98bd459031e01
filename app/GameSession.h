#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/Driver.h"
#include "app/GameState.h"
#include "app/Headless.h"
#include "engine/core/Runtime.h"

namespace app {

// The game played in-process without a window, as a fresh run: the game's global flags and events start
// over, the game scene loads and begins at once (skipping the publisher's start-up scene), and the
// automation driver runs it in fixed frames. Scenario tests, the level checker and the frame benchmark
// play through it. The run's preferences store and services are the caller's.
class GameSession {
 public:
  // The content folder's game scene. Throws the loader's error when it does not load.
  explicit GameSession(const std::string& dataDir);
  // Another scene file of the folder.
  GameSession(const std::string& dataDir, const std::string& scenePath);

  engine::Runtime& runtime() { return runtime_; }
  engine::Scene& scene() { return *runtime_.scene(); }
  Driver& driver() { return driver_; }
  // One command through the driver, as a line of the automation interface.
  nlohmann::json send(const nlohmann::json& command) { return driver_.handle(command.dump()); }

  // The scene file the game runs in: the start-up scene hands over to it.
  static std::string gameScenePath(const std::string& dataDir);
  // The game's global flags down and its static events without subscribers.
  static void resetGameStatics();

 private:
  engine::Runtime runtime_;
  Headless headless_{runtime_};
  GameState probe_;
  Driver driver_{runtime_, &probe_};
};

}  // namespace app
