/*
 * Turns button presses and desktop keys into changes of screen, camera and game mode. Awake binds
 * the buttons that are set to their handlers, and Update calls the same handlers for space, tab
 * and escape, so both routes have the same effect. The handlers keep no state here: they pass the
 * request to the mortar's gunner or to the managers resolved in inject, and tell the tutorial
 * steps and the scan-mode listeners through static events.
 */
#include "game/mortar/PlayerJoystick.h"

#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "game/cameras/AimingCamera.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/ScanningCamera.h"
#include "game/flow/GameManager.h"
#include "game/flow/TapToPlayMode.h"
#include "game/mortar/Aiming.h"
#include "game/mortar/Mortar.h"
#include "game/mortar/PlayerHumanoid.h"
#include "game/tutorials/BulletShopTutorial.h"
#include "game/tutorials/ScanningTutorial.h"
#include "game/tutorials/ShootTutorial.h"
#include "game/ui/PlayModeUI.h"
#include "game/ui/SagaMapUI.h"
#include "game/ui/ScanningUI.h"
#include "game/ui/ShopManager.h"
#include "game/ui/ShopModeUi.h"
#include "game/ui/UIManager.h"

namespace game {

void PlayerJoystick::Register() {
  // Only the two sliders are required, because GetPercentes and the aiming accessors dereference
  // them unchecked. A button may stay unset; Awake and Pressable both test for that.
  engine::registerComponent<PlayerJoystick>("PlayerJoystick")
      .field("_horizontalAiming", &PlayerJoystick::_horizontalAiming)
      .required()
      .field("_verticalAiming", &PlayerJoystick::_verticalAiming)
      .required()
      .field("_shootButton", &PlayerJoystick::_shootButton)
      .field("_scanningModeButton", &PlayerJoystick::_scanningModeButton)
      .field("_playModeButton", &PlayerJoystick::_playModeButton)
      .field("_playAgainButton", &PlayerJoystick::_playAgainButton)
      .field("_nextLevelButton", &PlayerJoystick::_nextLevelButton)
      .field("_shopOpenButton", &PlayerJoystick::_shopOpenButton)
      .field("_shopClosebutton", &PlayerJoystick::_shopClosebutton);
}

void PlayerJoystick::inject(engine::Container& container) {
  _cameraManager = container.resolve<CameraManager>();
  _gameManager = container.resolve<GameManager>();
  _mortar = container.resolve<Mortar>();
  _shopManager = container.resolve<ShopManager>();
  _uiManager = container.resolve<UIManager>();
}

void PlayerJoystick::Awake() {
  const auto listen = [this](const engine::Ref<engine::Button>& button, void (PlayerJoystick::*handler)()) {
    if (button) button->onClick.subscribe(this, handler);
  };
  listen(_shootButton, &PlayerJoystick::OnShootButton);
  listen(_scanningModeButton, &PlayerJoystick::OnScanningModeButton);
  listen(_playModeButton, &PlayerJoystick::OnPlayModeButton);
  listen(_playAgainButton, &PlayerJoystick::OnPlayAgainButton);
  listen(_nextLevelButton, &PlayerJoystick::OnNextLevelButton);
  listen(_shopOpenButton, &PlayerJoystick::OnShopOpenButton);
  listen(_shopClosebutton, &PlayerJoystick::OnShopCloseButton);
}

void PlayerJoystick::Update() {
  const engine::Input& input = engine::Input::instance();
  if (input.keyPressedThisFrame(engine::Key::Space) && Pressable(_shootButton)) OnShootButton();
  if (input.keyPressedThisFrame(engine::Key::Tab) && Pressable(_scanningModeButton)) OnScanningModeButton();
  if (input.keyPressedThisFrame(engine::Key::Escape)) {
    // One escape press runs at most one handler. The else matters: the first handler switches the
    // screen, and a separate test after it could find the shop's close button pressable in the
    // same frame.
    if (Pressable(_playModeButton))
      OnPlayModeButton();
    else if (Pressable(_shopClosebutton))
      OnShopCloseButton();
  }
}

bool PlayerJoystick::Pressable(const engine::Ref<engine::Button>& i_button) {
  // The null test has to come first, so that the key of an unset button does nothing.
  return i_button && i_button->isActiveAndEnabled() && i_button->interactable();
}

std::pair<float, float> PlayerJoystick::GetPercentes() const {
  return {_horizontalAiming->percent(), _verticalAiming->percent()};
}

void PlayerJoystick::OnShootButton() {
  // This only starts the firing animation; the shot itself is announced later by
  // PlayerHumanoid::OnShoot. The tutorial step therefore ends at the press, before the shell is
  // fired.
  _mortar->playerHumanoid().Shoot();
  if (ShootTutorial::onTutorialDone.hasSubscribers()) ShootTutorial::onTutorialDone.raise();
}

void PlayerJoystick::OnScanningModeButton() {
  _uiManager->SwitchUI(_uiManager->scanningUI());
  _cameraManager->SwitchCamera(_cameraManager->scanningCamera());
  // Listeners hear true after the scanning UI and camera have been requested. OnPlayModeButton
  // works the other way round and raises false before it switches back.
  if (onScanModeEnter.hasSubscribers()) onScanModeEnter.raise(true);
  if (ScanningTutorial::onTutorialDone.hasSubscribers()) ScanningTutorial::onTutorialDone.raise();
}

void PlayerJoystick::OnPlayModeButton() {
  if (onScanModeEnter.hasSubscribers()) onScanModeEnter.raise(false);
  _uiManager->SwitchUI(_uiManager->playModeUI());
  _cameraManager->SwitchCamera(_cameraManager->aimingCamera());
}

void PlayerJoystick::OnPlayAgainButton() {
  _gameManager->SwitchGameMode(_gameManager->tapToPlayMode());
}

void PlayerJoystick::OnNextLevelButton() {
  // Switches the screen only; unlike OnPlayAgainButton, it leaves the game mode alone.
  _uiManager->SwitchUI(_uiManager->sagaMapUI());
}

void PlayerJoystick::OnShopOpenButton() {
  _uiManager->SwitchUI(_uiManager->shopModeUi());
  // Must run before the affordability check below: in the reverse order it would enable again the
  // entries that the check had just disabled.
  _shopManager->ActiveDeactiveItmes(true);
  // Entries the player cannot afford go back to disabled, so no purchase leaves a negative balance.
  _shopManager->CheckItemsBuyStatus();
  if (BulletShopTutorial::onTutorialDone.hasSubscribers()) BulletShopTutorial::onTutorialDone.raise();
}

void PlayerJoystick::OnShopCloseButton() {
  // No camera switch is needed here, since OnShopOpenButton does not change the camera either.
  _uiManager->SwitchUI(_uiManager->playModeUI());
}

}  // namespace game
