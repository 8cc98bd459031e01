/*
 * Prepares the next attempt when the mode is switched on: level, start screen, aiming camera,
 * money display and unit markers, in that order, and then marks the game as running through the
 * shared GameManager::gameOn flag.
 */
#include "game/flow/TapToPlayMode.h"
#include "game/cameras/AimingCamera.h"
#include "game/cameras/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MoneyManager.h"
#include "game/levels/NavigationManager.h"
#include "game/ui/OnGameStartUI.h"
#include "game/ui/UIManager.h"

namespace game {

TapToPlayMode::TapToPlayMode(GameManager* i_main, engine::Ref<UIManager> i_uiManager,
                             engine::Ref<CameraManager> i_cameraManager,
                             engine::Ref<LevelManager> i_levelManager,
                             engine::Ref<MoneyManager> i_moneyManager,
                             engine::Ref<NavigationManager> i_navigationManager)
    : BaseMode(i_main),
      _uiManager(i_uiManager),
      _cameraManager(i_cameraManager),
      _levelManager(i_levelManager),
      _moneyManager(i_moneyManager),
      _navigationManager(i_navigationManager) {}

void TapToPlayMode::On() {
  // Must come before LoadTargets, which reads the manager's current level and makes markers only
  // for units that switching the level on left alive.
  _levelManager->LoadLevel();
  _uiManager->SwitchUI(_uiManager->onGameStartUI());
  _cameraManager->SwitchCamera(_cameraManager->aimingCamera());
  _moneyManager->LoadMoney();
  _navigationManager->LoadTargets();
  // Aiming and the loss flag stay as they are until play starts.
  GameManager::gameOn = true;
}

}  // namespace game
