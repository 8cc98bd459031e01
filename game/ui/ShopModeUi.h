#pragma once

#include "game/ui/UIScreen.h"

namespace game {

// The shell shop.
class ShopModeUi final : public UIScreen {
 public:
  using UIScreen::UIScreen;
};

}  // namespace game
