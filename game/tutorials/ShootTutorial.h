#pragma once

#include "engine/core/Event.h"
#include "game/tutorials/BaseTutorial.h"

namespace game {

// Ends when the fire button is pressed; stores its key before handing on.
class ShootTutorial : public BaseTutorial {
 public:
  static inline engine::Event<> onTutorialDone;

  static void Register();

  void Awake() override;
  void TryActive() override;
  void Done() override;
};

}  // namespace game
