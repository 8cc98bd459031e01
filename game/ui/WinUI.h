#pragma once

#include "game/ui/UIScreen.h"

namespace game {

// The win screen.
class WinUI final : public UIScreen {
 public:
  using UIScreen::UIScreen;
};

}  // namespace game
