#pragma once

#include "game/ui/UIScreen.h"

namespace game {

// The scanning view's controls.
class ScanningUI final : public UIScreen {
 public:
  using UIScreen::UIScreen;
};

}  // namespace game
