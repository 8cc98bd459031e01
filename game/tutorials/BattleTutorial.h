#pragma once

#include "engine/core/Event.h"
#include "game/tutorials/BaseTutorial.h"

namespace game {

// Ends when play starts from the start screen.
class BattleTutorial : public BaseTutorial {
 public:
  static inline engine::Event<> onTutorialDone;

  static void Register();

  void Awake() override;
  void TryActive() override;
  void Done() override;
};

}  // namespace game
