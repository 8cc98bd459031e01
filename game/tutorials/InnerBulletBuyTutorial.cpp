/*
 * Completes in a fixed order: Done first hands on through the base class, and only then writes
 * this step's own key.
 */
#include "game/tutorials/InnerBulletBuyTutorial.h"

namespace game {

void InnerBulletBuyTutorial::Register() {
  RegisterStep<InnerBulletBuyTutorial>("InnerBulletBuyTutorial");
}

void InnerBulletBuyTutorial::Awake() {
  BaseTutorial::Awake();
  SubscribeDone(onTutorialDone);
}

void InnerBulletBuyTutorial::TryActive() {
  ShowUnlessDone();
}

void InnerBulletBuyTutorial::Done() {
  BaseTutorial::Done();
  StoreDone();
}

}  // namespace game
