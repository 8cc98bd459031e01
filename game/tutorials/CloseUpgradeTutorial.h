#pragma once

#include "engine/core/Event.h"
#include "game/tutorials/BaseTutorial.h"

namespace game {

// Ended by the control that closes the upgrade panel (bound in the scene to Done).
class CloseUpgradeTutorial : public BaseTutorial {
 public:
  static inline engine::Event<> onTutorialDone;

  static void Register();

  void Awake() override;
  void TryActive() override;
  void Done() override;
};

}  // namespace game
