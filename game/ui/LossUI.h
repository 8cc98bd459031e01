#pragma once

#include "game/ui/UIScreen.h"

namespace game {

// The loss screen.
class LossUI final : public UIScreen {
 public:
  using UIScreen::UIScreen;
};

}  // namespace game
