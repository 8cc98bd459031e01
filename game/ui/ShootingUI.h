#pragma once

#include "game/ui/UIScreen.h"

namespace game {

// Shown while a shell is in flight.
class ShootingUI final : public UIScreen {
 public:
  using UIScreen::UIScreen;
};

}  // namespace game
