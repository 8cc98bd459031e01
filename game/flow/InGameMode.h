#pragma once

#include "engine/core/Ref.h"
#include "game/flow/BaseMode.h"

namespace game {

class CameraManager;
class GameManager;
class LevelManager;
class MoneyManager;
class UIManager;

// Play: the play screen, the aiming camera, the level's shells; aiming allowed and the level start reported.
class InGameMode : public BaseMode<GameManager*> {
 public:
  InGameMode(GameManager* i_main, engine::Ref<UIManager> i_uiManager,
             engine::Ref<CameraManager> i_cameraManager, engine::Ref<LevelManager> i_levelManager,
             engine::Ref<MoneyManager> i_moneyManager);

  void On() override;
  void Off() override {}

 private:
  engine::Ref<UIManager> _uiManager;
  engine::Ref<CameraManager> _cameraManager;
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<MoneyManager> _moneyManager;
};

}  // namespace game
