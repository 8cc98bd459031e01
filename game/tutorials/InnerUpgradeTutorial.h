#pragma once

#include "engine/core/Event.h"
#include "game/tutorials/BaseTutorial.h"

namespace game {

// Ends when the upgrade button is pressed.
class InnerUpgradeTutorial : public BaseTutorial {
 public:
  static inline engine::Event<> onTutorialDone;

  static void Register();

  void Awake() override;
  void TryActive() override;
  void Done() override;
};

}  // namespace game
