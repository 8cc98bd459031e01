#include "app/GameSession.h"

#include "app/DataDir.h"
#include "engine/data/SceneLoader.h"
#include "game/flow/GameManager.h"
#include "game/mortar/PlayerJoystick.h"
#include "game/tutorials/AimingHorisontalTutorial.h"
#include "game/tutorials/AimingVerticalTutorial.h"
#include "game/tutorials/BattleTutorial.h"
#include "game/tutorials/BulletShopTutorial.h"
#include "game/tutorials/CloseUpgradeTutorial.h"
#include "game/tutorials/DragTutorial.h"
#include "game/tutorials/InnerBulletBuyTutorial.h"
#include "game/tutorials/InnerUpgradeTutorial.h"
#include "game/tutorials/ScanningTutorial.h"
#include "game/tutorials/ShootTutorial.h"
#include "game/tutorials/UpgradeTutorial.h"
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
  game::GameManager::ResetStatics();
  game::PlayerJoystick::onScanModeEnter.clear();
  game::AimingHorisontalTutorial::onTutorialDone.clear();
  game::AimingVerticalTutorial::onTutorialDone.clear();
  game::ShootTutorial::onTutorialDone.clear();
  game::ScanningTutorial::onTutorialDone.clear();
  game::DragTutorial::onTutorialDone.clear();
  game::DragTutorial::onStart.clear();
  game::BattleTutorial::onTutorialDone.clear();
  game::BulletShopTutorial::onTutorialDone.clear();
  game::InnerBulletBuyTutorial::onTutorialDone.clear();
  game::InnerUpgradeTutorial::onTutorialDone.clear();
  game::UpgradeTutorial::onTutorialDone.clear();
  game::CloseUpgradeTutorial::onTutorialDone.clear();
}

}  // namespace app
