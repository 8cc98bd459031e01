#pragma once

#include "game/ui/UIScreen.h"

namespace game {

// The play screen: sliders, fire, scan, shop, HUD.
class PlayModeUI final : public UIScreen {
 public:
  using UIScreen::UIScreen;
};

}  // namespace game
