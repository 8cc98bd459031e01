/*
 * Listens from Awake on, so opening the shop through PlayerJoystick completes and stores this step
 * even before its hint has shown.
 */
#include "game/tutorials/BulletShopTutorial.h"

namespace game {

void BulletShopTutorial::Register() {
  RegisterStep<BulletShopTutorial>("BulletShopTutorial");
}

void BulletShopTutorial::Awake() {
  BaseTutorial::Awake();
  SubscribeDone(onTutorialDone);
}

void BulletShopTutorial::TryActive() {
  ShowUnlessDone();
}

void BulletShopTutorial::Done() {
  BaseTutorial::Done();
  StoreDone();
}

}  // namespace game
