#pragma once

#include "game/ui/UIScreen.h"

namespace game {

// The start screen, with the play control.
class OnGameStartUI final : public UIScreen {
 public:
  using UIScreen::UIScreen;
};

}  // namespace game
