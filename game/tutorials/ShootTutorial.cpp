#include "game/tutorials/ShootTutorial.h"

namespace game {

void ShootTutorial::Register() {
  RegisterStep<ShootTutorial>("ShootTutorial");
}

void ShootTutorial::Awake() {
  BaseTutorial::Awake();
  SubscribeDone(onTutorialDone);
}

void ShootTutorial::TryActive() {
  ShowUnlessDone();
}

// Stored before handing on, so the successors' cascade already sees this step done.
void ShootTutorial::Done() {
  StoreDone();
  BaseTutorial::Done();
}

}  // namespace game
