#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace game {

class Aiming;
class CameraManager;
class GameManager;
class Mortar;
class ShopManager;
class UIManager;

// The control panel: the two aiming sliders and the fire, scanning, play, play-again, next-level and shop
// buttons. On desktop, space, tab and escape press the fire, scanning and play (or shop close) buttons.
class PlayerJoystick : public engine::Component {
 public:
  // true when the player enters the scanning view, false when they leave it.
  static inline engine::Event<bool> onScanModeEnter;

  static void Register();

  void inject(engine::Container& container) override;
  void Awake() override;
  void Update() override;

  // (horizontal, vertical) slider percentages.
  std::pair<float, float> GetPercentes() const;

  Aiming& horizontalAiming() const { return *_horizontalAiming; }
  Aiming& verticalAiming() const { return *_verticalAiming; }

  void OnShootButton();
  void OnScanningModeButton();
  void OnPlayModeButton();
  void OnPlayAgainButton();
  void OnNextLevelButton();
  void OnShopOpenButton();
  void OnShopCloseButton();

 private:
  // A key acts only where a finger could press its button: shown, enabled and interactable.
  static bool Pressable(const engine::Ref<engine::Button>& i_button);

  engine::Ref<Aiming> _horizontalAiming;
  engine::Ref<Aiming> _verticalAiming;
  engine::Ref<engine::Button> _shootButton;
  engine::Ref<engine::Button> _scanningModeButton;
  engine::Ref<engine::Button> _playModeButton;
  engine::Ref<engine::Button> _playAgainButton;
  engine::Ref<engine::Button> _nextLevelButton;
  engine::Ref<engine::Button> _shopOpenButton;
  engine::Ref<engine::Button> _shopClosebutton;
  engine::Ref<Mortar> _mortar;
  engine::Ref<GameManager> _gameManager;
  engine::Ref<UIManager> _uiManager;
  engine::Ref<CameraManager> _cameraManager;
  engine::Ref<ShopManager> _shopManager;
};

}  // namespace game
