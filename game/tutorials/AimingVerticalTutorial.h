#pragma once

#include "engine/core/Event.h"
#include "game/tutorials/BaseTutorial.h"

namespace game {

// Ends when the predicted explosion reaches a unit. Shows at most once per run, never stores its key, and
// unlocks vertical aiming: at once when found done, else shortly after showing.
class AimingVerticalTutorial : public BaseTutorial {
 public:
  static inline engine::Event<> onTutorialDone;

  static void Register();

  // True once the step has shown in this run.
  bool usedTuto = false;

  void Awake() override;
  void TryActive() override;
  void Done() override;

 private:
  // Unlocks vertical aiming; run by name after a short delay.
  void Test();
};

}  // namespace game
