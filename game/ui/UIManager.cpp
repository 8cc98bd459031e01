/*
 * Creates the screens over the object lists held by the manager and switches between them. Awake
 * builds every screen before selecting the start screen, so the screen getters return null until
 * it has run. Later changes go through SwitchUI, which hands the current and the requested screen
 * to SwitchMode.
 */
#include "game/ui/UIManager.h"

#include "engine/data/Registry.h"
#include "game/ui/GameInfoUi.h"
#include "game/ui/LossUI.h"
#include "game/ui/OnGameStartUI.h"
#include "game/ui/PlayModeUI.h"
#include "game/ui/SagaMapUI.h"
#include "game/ui/ScanningUI.h"
#include "game/ui/ShootingUI.h"
#include "game/ui/ShopModeUi.h"
#include "game/ui/WinUI.h"

namespace game {

void UIManager::Register() {
  engine::registerComponent<UIManager>("UIManager")
      .field("_gameInfoUi", &UIManager::_gameInfoUi)
      .required()
      .field("_playModeUiObjects", &UIManager::_playModeUiObjects)
      .field("_shootingUiObjects", &UIManager::_shootingUiObjects)
      .field("_scanningUiObjects", &UIManager::_scanningUiObjects)
      .field("_winUiObjects", &UIManager::_winUiObjects)
      .field("_lossUiObjects", &UIManager::_lossUiObjects)
      .field("_onGameStartObjects", &UIManager::_onGameStartObjects)
      .field("_onSagaMapObjects", &UIManager::_onSagaMapObjects)
      .field("_shopUiObjects", &UIManager::_shopUiObjects);
}

// Defined here, where the screen classes are complete: the unique_ptr members need full types to
// delete them, and the header only declares them.
UIManager::UIManager() = default;
UIManager::~UIManager() = default;

void UIManager::Awake() {
  // Each screen gets the address of a member list, not a copy, so it sees whatever the list holds
  // when it is turned on or off.
  _onGameStartUI = std::make_unique<OnGameStartUI>(&_onGameStartObjects);
  _playModeUI = std::make_unique<PlayModeUI>(&_playModeUiObjects);
  _shootingUI = std::make_unique<ShootingUI>(&_shootingUiObjects);
  _scanningUI = std::make_unique<ScanningUI>(&_scanningUiObjects);
  _winUI = std::make_unique<WinUI>(&_winUiObjects);
  _lossUI = std::make_unique<LossUI>(&_lossUiObjects);
  _sagaMapUI = std::make_unique<SagaMapUI>(&_onSagaMapObjects);
  _shopModeUi = std::make_unique<ShopModeUi>(&_shopUiObjects);
  SwitchUI(_onGameStartUI.get());
}

void UIManager::SwitchUI(Screen* i_baseUI) {
  SwitchMode(_currentUI, i_baseUI);
}

GameInfoUi& UIManager::gameInfoUi() const {
  return *_gameInfoUi;
}

}  // namespace game
