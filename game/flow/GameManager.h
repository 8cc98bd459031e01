#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/BaseMode.h"

namespace game {

class CameraManager;
class InGameMode;
class LevelManager;
class LossMode;
class MoneyManager;
class Mortar;
class NavigationManager;
class OnAplicationStartMode;
class TapToPlayMode;
class UIManager;
class WinMode;

// Drives the course of play through five game modes and owns the global flags and events many parts read.
class GameManager : public engine::Component {
 public:
  using Mode = BaseMode<GameManager*>;

  static inline engine::Event<> onGameWin;
  static inline engine::Event<> onGameLoss;
  static inline bool lossGame = false;
  static inline bool gameOn = false;
  static inline bool canAiming = false;
  static inline bool canAimingVetical = false;
  // Back to the state of a fresh run: no subscribers, every flag false. Tests start each case from here.
  static void ResetStatics();

  static void Register();

  GameManager();
  ~GameManager() override;

  void inject(engine::Container& container) override;
  void Awake() override;

  void SwitchGameMode(Mode* i_baseCamera);
  // Bound in scene data to the start screen's play control.
  void StartPlay();

  OnAplicationStartMode* onAplicationStartMode() const { return _onAplicationStartMode.get(); }
  InGameMode* inGameMode() const { return _inGameMode.get(); }
  TapToPlayMode* tapToPlayMode() const { return _tapToPlayMode.get(); }
  LossMode* lossMode() const { return _lossMode.get(); }
  WinMode* winMode() const { return _winMode.get(); }
  Mode* currentGameMode() const { return _currentGameMode; }

 private:
  std::unique_ptr<OnAplicationStartMode> _onAplicationStartMode;
  std::unique_ptr<InGameMode> _inGameMode;
  std::unique_ptr<TapToPlayMode> _tapToPlayMode;
  std::unique_ptr<LossMode> _lossMode;
  std::unique_ptr<WinMode> _winMode;

  engine::Ref<UIManager> _uiManager;
  engine::Ref<CameraManager> _cameraManager;
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<MoneyManager> _moneyManager;
  engine::Ref<Mortar> _mortar;
  engine::Ref<NavigationManager> _navigationManager;

  Mode* _currentGameMode = nullptr;
};

}  // namespace game
