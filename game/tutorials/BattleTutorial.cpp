/*
 * Shows its hint when activated and stores the completion once its event arrives, so later
 * activations skip the hint.
 */
#include "game/tutorials/BattleTutorial.h"

namespace game {

void BattleTutorial::Register() {
  RegisterStep<BattleTutorial>("BattleTutorial");
}

void BattleTutorial::Awake() {
  BaseTutorial::Awake();
  SubscribeDone(onTutorialDone);
}

void BattleTutorial::TryActive() {
  ShowUnlessDone();
}

void BattleTutorial::Done() {
  BaseTutorial::Done();
  StoreDone();
}

}  // namespace game
