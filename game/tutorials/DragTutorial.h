#pragma once

#include "engine/core/Event.h"
#include "game/tutorials/BaseTutorial.h"

namespace game {

// Ends when the player drags the scanning view. The first missed shot makes it show again the next time
// its predecessor is done.
class DragTutorial : public BaseTutorial {
 public:
  static inline engine::Event<> onTutorialDone;
  // true when the step shows, false when it is skipped as done: the markers show or hide their names.
  static inline engine::Event<bool> onStart;

  static void Register();

  void Awake() override;
  void TryActive() override;
  void Done() override;

 private:
  // Forgets the step's completion.
  void UseAgain();
};

}  // namespace game
