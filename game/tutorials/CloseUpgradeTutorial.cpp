/*
 * Shows its hint until Done has run once; after that the stored key makes TryActive call Done
 * instead of showing it.
 */
#include "game/tutorials/CloseUpgradeTutorial.h"

namespace game {

void CloseUpgradeTutorial::Register() {
  RegisterStep<CloseUpgradeTutorial>("CloseUpgradeTutorial");
}

void CloseUpgradeTutorial::Awake() {
  BaseTutorial::Awake();
  SubscribeDone(onTutorialDone);
}

void CloseUpgradeTutorial::TryActive() {
  ShowUnlessDone();
}

void CloseUpgradeTutorial::Done() {
  BaseTutorial::Done();
  StoreDone();
}

}  // namespace game
