/*
 * Shows its hint until completed; Done also runs when the step is skipped, which just writes the
 * same stored value again.
 */
#include "game/tutorials/InnerUpgradeTutorial.h"

namespace game {

void InnerUpgradeTutorial::Register() {
  RegisterStep<InnerUpgradeTutorial>("InnerUpgradeTutorial");
}

void InnerUpgradeTutorial::Awake() {
  BaseTutorial::Awake();
  SubscribeDone(onTutorialDone);
}

void InnerUpgradeTutorial::TryActive() {
  ShowUnlessDone();
}

void InnerUpgradeTutorial::Done() {
  BaseTutorial::Done();
  StoreDone();
}

}  // namespace game
