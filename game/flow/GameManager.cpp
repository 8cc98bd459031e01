/*
 * Builds the five game modes once and moves play between them through one current-mode pointer.
 * Injection must come before Awake, because Awake passes the injected managers to the modes'
 * constructors. Awake ends by entering the application-start mode, which may itself switch on into
 * play; otherwise StartPlay does that on the player's request.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "game/cameras/CameraManager.h"
#include "game/flow/InGameMode.h"
#include "game/flow/LossMode.h"
#include "game/flow/OnAplicationStartMode.h"
#include "game/flow/TapToPlayMode.h"
#include "game/flow/WinMode.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MoneyManager.h"
#include "game/levels/NavigationManager.h"
#include "game/mortar/Mortar.h"
#include "game/tutorials/BattleTutorial.h"
#include "game/ui/UIManager.h"

namespace game {

void GameManager::ResetStatics() {
  onGameWin.clear();
  onGameLoss.clear();
  lossGame = false;
  gameOn = false;
  canAiming = false;
  canAimingVetical = false;
}

void GameManager::Register() {
  engine::registerComponent<GameManager>("GameManager").op("StartPlay", &GameManager::StartPlay);
}

// Defined here, where the mode classes are complete: unique_ptr needs the full type to delete its
// object, and the header only forward-declares them.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::inject(engine::Container& container) {
  _uiManager = container.resolve<UIManager>();
  _cameraManager = container.resolve<CameraManager>();
  _levelManager = container.resolve<LevelManager>();
  _moneyManager = container.resolve<MoneyManager>();
  _mortar = container.resolve<Mortar>();
  _navigationManager = container.resolve<NavigationManager>();
}

void GameManager::Awake() {
  // Statics survive the manager that set them, so a new one closes play and aiming again;
  // InGameMode::On opens both.
  gameOn = false;
  canAiming = false;
  _onAplicationStartMode = std::make_unique<OnAplicationStartMode>(
      this, _uiManager, _cameraManager, _levelManager, _moneyManager, _navigationManager);
  _inGameMode = std::make_unique<InGameMode>(this, _uiManager, _cameraManager, _levelManager, _moneyManager);
  _tapToPlayMode = std::make_unique<TapToPlayMode>(this, _uiManager, _cameraManager, _levelManager,
                                                   _moneyManager, _navigationManager);
  _lossMode = std::make_unique<LossMode>(this, _uiManager, _cameraManager, _levelManager);
  _winMode =
      std::make_unique<WinMode>(this, _uiManager, _levelManager, _moneyManager, _mortar, _cameraManager);
  // Must come last. With FirstStart at 0 this On switches straight to inGameMode(), and a level
  // already cleared goes on to winMode(), so every mode has to exist by now.
  SwitchGameMode(_onAplicationStartMode.get());
}

void GameManager::SwitchGameMode(Mode* i_baseCamera) {
  SwitchMode(_currentGameMode, i_baseCamera);
}

void GameManager::StartPlay() {
  // Raised before the switch, so subscribers run ahead of the old mode's Off and of
  // InGameMode::On.
  if (BattleTutorial::onTutorialDone.hasSubscribers()) BattleTutorial::onTutorialDone.raise();
  SwitchGameMode(_inGameMode.get());
}

}  // namespace game
