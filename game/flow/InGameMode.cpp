#include "game/flow/InGameMode.h"
#include "game/cameras/AimingCamera.h"
#include "game/cameras/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelAnalytics.h"
#include "game/flow/WinMode.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MoneyManager.h"
#include "game/ui/PlayModeUI.h"
#include "game/ui/UIManager.h"

namespace game {

InGameMode::InGameMode(GameManager* i_main, engine::Ref<UIManager> i_uiManager,
                       engine::Ref<CameraManager> i_cameraManager, engine::Ref<LevelManager> i_levelManager,
                       engine::Ref<MoneyManager> i_moneyManager)
    : BaseMode(i_main),
      _uiManager(i_uiManager),
      _cameraManager(i_cameraManager),
      _levelManager(i_levelManager),
      _moneyManager(i_moneyManager) {}

void InGameMode::On() {
  _uiManager->SwitchUI(_uiManager->playModeUI());
  _cameraManager->SwitchCamera(_cameraManager->aimingCamera());
  _moneyManager->LoadMoney();
  _levelManager->SetBulletsUI();
  GameManager::canAiming = true;
  GameManager::lossGame = false;
  GameManager::gameOn = true;
  LevelAnalytics::TrackLevelEvents(LevelAnalytics::LevelEvents::Start, _levelManager->fakeLevel());
  // The game was closed between the last kill and its win screen: every death is stored, the win is
  // not. The win comes now, as that kill would have brought it.
  if (const Level* level = _levelManager->currentLevel(); level && level->cleared())
    _main->SwitchGameMode(_main->winMode());
}

}  // namespace game
