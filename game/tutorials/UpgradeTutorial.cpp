/*
 * A tutorial step ended by its static done event. Done hands on through the base before storing
 * completion, the reverse of ShootTutorial.
 */
#include "game/tutorials/UpgradeTutorial.h"

namespace game {

void UpgradeTutorial::Register() {
  RegisterStep<UpgradeTutorial>("UpgradeTutorial");
}

void UpgradeTutorial::Awake() {
  BaseTutorial::Awake();
  SubscribeDone(onTutorialDone);
}

void UpgradeTutorial::TryActive() {
  ShowUnlessDone();
}

void UpgradeTutorial::Done() {
  BaseTutorial::Done();
  StoreDone();
}

}  // namespace game
