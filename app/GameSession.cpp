/*
 * Builds a fresh game in a set order: content lookups first, so the scene loads from the chosen
 * folder, and the reset of statics before the load, so it can't wipe what the new scene
 * subscribes.
 */
#include "app/GameSession.h"

#include "app/DataDir.h"
#include "engine/data/SceneLoader.h"
#include "game/flow/GameComponents.h"
#include "sdk/SDKStarter.h"

namespace app {

GameSession::GameSession(const std::string& dataDir) : GameSession(dataDir, gameScenePath(dataDir)) {}

GameSession::GameSession(const std::string& dataDir, const std::string& scenePath) {
  useContent(dataDir);
  resetGameStatics();
  runtime_.setScene(engine::SceneLoader(dataDir).load(scenePath));
}

std::string GameSession::gameScenePath(const std::string& dataDir) {
  return engine::SceneLoader(dataDir).resolve(sdk::SDKStarter::GameSceneBuildIndex);
}

void GameSession::resetGameStatics() {
  game::ResetGameStatics();
}

}  // namespace app
