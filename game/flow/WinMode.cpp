#include "game/flow/WinMode.h"
#include "game/cameras/AimingCamera.h"
#include "game/cameras/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelAnalytics.h"
#include "game/flow/MyExtansion.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MoneyManager.h"
#include "game/mortar/Mortar.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinUI.h"

namespace game {

WinMode::WinMode(GameManager* i_main, engine::Ref<UIManager> i_uIManager,
                 engine::Ref<LevelManager> i_levelManager, engine::Ref<MoneyManager> i_moneyManager,
                 engine::Ref<Mortar> i_mortar, engine::Ref<CameraManager> i_cameraManager)
    : BaseMode(i_main),
      _uIManager(i_uIManager),
      _levelManager(i_levelManager),
      _moneyManager(i_moneyManager),
      _mortar(i_mortar),
      _cameraManager(i_cameraManager) {}

void WinMode::On() {
  GameManager::gameOn = false;
  MyExtansion::Invoke(
      *_main, [this] { ShowUi(); }, 4.0f);
  // Still the number of the level just played: the counters advance only in ShowUi.
  LevelAnalytics::TrackLevelEvents(LevelAnalytics::LevelEvents::Complete, _levelManager->fakeLevel());
}

void WinMode::ShowUi() {
  // A friendly unit died in the same shot: the loss screen is the one the player sees.
  if (GameManager::lossGame) return;
  // The mortar's handler remembers the shells used before it resets the count; unusedBullets reads that.
  GameManager::onGameWin.raise();
  _levelManager->CompliteLevel();
  _moneyManager->SetMoney(_mortar->unusedBullets());
  _cameraManager->SwitchCamera(_cameraManager->aimingCamera());
  _uIManager->SwitchUI(_uIManager->winUI());
}

}  // namespace game
