#pragma once

#include "engine/core/Event.h"
#include "game/tutorials/BaseTutorial.h"

namespace game {

// Ends when the scanning-mode button is pressed. The first missed shot brings it back at once.
class ScanningTutorial : public BaseTutorial {
 public:
  static inline engine::Event<> onTutorialDone;

  static void Register();

  void Awake() override;
  void TryActive() override;
  void Done() override;
  // Forgets the step's completion and shows it again.
  void UseAgain();
};

}  // namespace game
