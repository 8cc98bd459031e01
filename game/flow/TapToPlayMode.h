#pragma once

#include "engine/core/Ref.h"
#include "game/flow/BaseMode.h"

namespace game {

class CameraManager;
class GameManager;
class LevelManager;
class MoneyManager;
class NavigationManager;
class UIManager;

// Between levels: the next (or same) level is loaded and the start screen waits for the play control.
class TapToPlayMode : public BaseMode<GameManager*> {
 public:
  TapToPlayMode(GameManager* i_main, engine::Ref<UIManager> i_uiManager,
                engine::Ref<CameraManager> i_cameraManager, engine::Ref<LevelManager> i_levelManager,
                engine::Ref<MoneyManager> i_moneyManager, engine::Ref<NavigationManager> i_navigationManager);

  void On() override;
  void Off() override {}

 private:
  engine::Ref<UIManager> _uiManager;
  engine::Ref<CameraManager> _cameraManager;
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<MoneyManager> _moneyManager;
  engine::Ref<NavigationManager> _navigationManager;
};

}  // namespace game
