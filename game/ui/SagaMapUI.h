#pragma once

#include "game/ui/UIScreen.h"

namespace game {

// The level map.
class SagaMapUI final : public UIScreen {
 public:
  using UIScreen::UIScreen;
};

}  // namespace game
