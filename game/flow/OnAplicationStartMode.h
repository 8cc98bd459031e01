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

// The first game mode: loads the level, then shows the start screen or goes straight into play.
class OnAplicationStartMode : public BaseMode<GameManager*> {
 public:
  OnAplicationStartMode(GameManager* i_main, engine::Ref<UIManager> i_uiManager,
                        engine::Ref<CameraManager> i_cameraManager, engine::Ref<LevelManager> i_levelManager,
                        engine::Ref<MoneyManager> i_moneyManager,
                        engine::Ref<NavigationManager> i_navigationManager);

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
