#include "game/tutorials/AimingHorisontalTutorial.h"

namespace game {

void AimingHorisontalTutorial::Register() {
  RegisterStep<AimingHorisontalTutorial>("AimingHorisontalTutorial");
}

void AimingHorisontalTutorial::Awake() {
  BaseTutorial::Awake();
  SubscribeDone(onTutorialDone);
  usedTuto = false;
}

void AimingHorisontalTutorial::TryActive() {
  if (IsStoredDone()) {
    Done();
    return;
  }
  // The aiming event arrives every frame while the aim holds; the hint comes up once per run.
  if (usedTuto) return;
  ShowHint();
  usedTuto = true;
}

void AimingHorisontalTutorial::Done() {
  BaseTutorial::Done();
}

}  // namespace game
