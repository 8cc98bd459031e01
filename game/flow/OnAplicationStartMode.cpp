/*
 * Chooses what the player meets first from one stored flag. On loads the level before anything
 * else, because the in-game mode reads the current level as it starts. It then enters either the
 * start screen with its camera or play itself, and loads money and navigation targets on both
 * paths.
 */
#include "game/flow/OnAplicationStartMode.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/OnStartGameMode.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameMode.h"
#include "game/flow/PrefsKeys.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MoneyManager.h"
#include "game/levels/NavigationManager.h"
#include "game/ui/OnGameStartUI.h"
#include "game/ui/UIManager.h"

#include "engine/prefs/Prefs.h"

namespace game {

OnAplicationStartMode::OnAplicationStartMode(GameManager* i_main, engine::Ref<UIManager> i_uiManager,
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

void OnAplicationStartMode::On() {
  _levelManager->LoadLevel();
  // A fresh store has no FirstStart, so the default 0 leads straight into play; a stored 1, or any
  // other non-zero value, brings the start screen.
  if (PrefsKeys::IsSet(engine::Prefs::getInt(PrefsKeys::FirstStart, PrefsKeys::FirstStartDefault))) {
    _uiManager->SwitchUI(_uiManager->onGameStartUI());
    _cameraManager->SwitchCamera(_cameraManager->onStartGameMode());
  } else {
    // Nested switch: the in-game entry runs completely before the money and markers below.
    _main->SwitchGameMode(_main->inGameMode());
  }
  // Reached on both paths. After the nested switch this mode is no longer current, but GameManager
  // still owns the object, so its members remain valid here.
  _moneyManager->LoadMoney();
  _navigationManager->LoadTargets();
}

}  // namespace game
