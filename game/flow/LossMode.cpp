/*
 * Splits a loss into an immediate part and a delayed one. On flips the shared flags, schedules
 * ShowUi and reports the failed level; ShowUi later raises the loss event, then changes the camera
 * and the screen.
 */
#include "game/flow/LossMode.h"
#include "game/cameras/AimingCamera.h"
#include "game/cameras/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelAnalytics.h"
#include "game/flow/MyExtansion.h"
#include "game/levels/LevelManager.h"
#include "game/ui/LossUI.h"
#include "game/ui/UIManager.h"

namespace game {

LossMode::LossMode(GameManager* i_main, engine::Ref<UIManager> i_uIManager,
                   engine::Ref<CameraManager> i_cameraManager, engine::Ref<LevelManager> i_levelManager)
    : BaseMode(i_main),
      _uIManager(i_uIManager),
      _cameraManager(i_cameraManager),
      _levelManager(i_levelManager) {}

void LossMode::On() {
  GameManager::lossGame = true;
  GameManager::gameOn = false;
  // The game manager both owns this mode and hosts the routine, so the captured pointer stays
  // valid while the call is pending.
  MyExtansion::Invoke(
      *_main, [this] { ShowUi(); }, 2.0f);
  LevelAnalytics::TrackLevelEvents(LevelAnalytics::LevelEvents::Fail, _levelManager->fakeLevel());
}

void LossMode::ShowUi() {
  // Subscribers hear of the loss before the loss screen is switched in, but two seconds after
  // lossGame turned true.
  GameManager::onGameLoss.raise();
  _cameraManager->SwitchCamera(_cameraManager->aimingCamera());
  _uIManager->SwitchUI(_uIManager->lossUI());
}

}  // namespace game
