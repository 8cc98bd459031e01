/*
 * Declares the owner of the game's screens. Each screen object is owned through a unique_ptr and
 * points at one of the object lists below, while the current screen is tracked by a plain pointer
 * into that owned set. Callers take a screen from a getter and pass it to SwitchUI.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/UIScreen.h"

namespace game {

// Forward declarations suffice for the getters, but a caller must include a screen's own header
// before passing it to SwitchUI, since the conversion to Screen needs the full type.
class GameInfoUi;
class LossUI;
class OnGameStartUI;
class PlayModeUI;
class SagaMapUI;
class ScanningUI;
class ShootingUI;
class ShopModeUi;
class WinUI;

// Owns the eight screens, keeps one current, and is the way to the HUD.
class UIManager : public engine::Component {
 public:
  using Screen = BaseMode<const SceneObjects*>;

  static void Register();

  UIManager();
  ~UIManager() override;

  void Awake() override;

  void SwitchUI(Screen* i_baseUI);

  PlayModeUI* playModeUI() const { return _playModeUI.get(); }
  ShootingUI* shootingUI() const { return _shootingUI.get(); }
  ScanningUI* scanningUI() const { return _scanningUI.get(); }
  WinUI* winUI() const { return _winUI.get(); }
  LossUI* lossUI() const { return _lossUI.get(); }
  OnGameStartUI* onGameStartUI() const { return _onGameStartUI.get(); }
  SagaMapUI* sagaMapUI() const { return _sagaMapUI.get(); }
  ShopModeUi* shopModeUi() const { return _shopModeUi.get(); }
  Screen* currentUI() const { return _currentUI; }

  GameInfoUi& gameInfoUi() const;

 private:
  std::unique_ptr<PlayModeUI> _playModeUI;
  std::unique_ptr<ShootingUI> _shootingUI;
  std::unique_ptr<ScanningUI> _scanningUI;
  std::unique_ptr<WinUI> _winUI;
  std::unique_ptr<LossUI> _lossUI;
  std::unique_ptr<OnGameStartUI> _onGameStartUI;
  std::unique_ptr<SagaMapUI> _sagaMapUI;
  std::unique_ptr<ShopModeUi> _shopModeUi;

  engine::Ref<GameInfoUi> _gameInfoUi;
  // The screens keep pointers to these vectors, so they must stay members of this object.
  SceneObjects _playModeUiObjects;
  SceneObjects _shootingUiObjects;
  SceneObjects _scanningUiObjects;
  SceneObjects _winUiObjects;
  SceneObjects _lossUiObjects;
  SceneObjects _onGameStartObjects;
  SceneObjects _onSagaMapObjects;
  SceneObjects _shopUiObjects;

  // Not owning; null until Awake selects the start screen.
  Screen* _currentUI = nullptr;
};

}  // namespace game
