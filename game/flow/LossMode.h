#pragma once

#include "engine/core/Ref.h"
#include "game/flow/BaseMode.h"

namespace game {

class CameraManager;
class GameManager;
class LevelManager;
class UIManager;

// A lost level: reported at once, the loss screen two seconds later.
class LossMode : public BaseMode<GameManager*> {
 public:
  LossMode(GameManager* i_main, engine::Ref<UIManager> i_uIManager,
           engine::Ref<CameraManager> i_cameraManager, engine::Ref<LevelManager> i_levelManager);

  void On() override;
  void Off() override {}

 private:
  void ShowUi();

  engine::Ref<UIManager> _uIManager;
  engine::Ref<CameraManager> _cameraManager;
  engine::Ref<LevelManager> _levelManager;
};

}  // namespace game
