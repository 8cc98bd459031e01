#pragma once

#include "engine/core/Ref.h"
#include "game/flow/BaseMode.h"

namespace game {

class CameraManager;
class GameManager;
class LevelManager;
class MoneyManager;
class Mortar;
class UIManager;

// A won level: reported at once; four seconds later, unless the same shot also lost it, the level counters
// advance, the reward is paid and the win screen comes up.
class WinMode : public BaseMode<GameManager*> {
 public:
  WinMode(GameManager* i_main, engine::Ref<UIManager> i_uIManager, engine::Ref<LevelManager> i_levelManager,
          engine::Ref<MoneyManager> i_moneyManager, engine::Ref<Mortar> i_mortar,
          engine::Ref<CameraManager> i_cameraManager);

  void On() override;
  void Off() override {}

 private:
  void ShowUi();

  engine::Ref<UIManager> _uIManager;
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<MoneyManager> _moneyManager;
  engine::Ref<Mortar> _mortar;
  engine::Ref<CameraManager> _cameraManager;
};

}  // namespace game
