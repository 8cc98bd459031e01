#pragma once

#include "engine/core/Event.h"
#include "game/tutorials/BaseTutorial.h"

namespace game {

// Ends when the mortar's heading points at a damageable unit. Shows at most once per run and never stores
// its key.
class AimingHorisontalTutorial : public BaseTutorial {
 public:
  static inline engine::Event<> onTutorialDone;

  static void Register();

  // True once the step has shown in this run.
  bool usedTuto = false;

  void Awake() override;
  void TryActive() override;
  void Done() override;
};

}  // namespace game
