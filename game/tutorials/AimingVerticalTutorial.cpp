#include "game/tutorials/AimingVerticalTutorial.h"

#include "game/flow/GameManager.h"

namespace game {

void AimingVerticalTutorial::Register() {
  engine::registerComponent<AimingVerticalTutorial>("AimingVerticalTutorial")
      .base<BaseTutorial>()
      .op("Test", &AimingVerticalTutorial::Test);
}

void AimingVerticalTutorial::Awake() {
  BaseTutorial::Awake();
  SubscribeDone(onTutorialDone);
  usedTuto = false;
}

void AimingVerticalTutorial::TryActive() {
  if (IsStoredDone()) {
    Done();
    GameManager::canAimingVetical = true;
    return;
  }
  if (usedTuto) return;
  ShowHint();
  usedTuto = true;
  // The tilt unlocks just after the hint is up, not in the frame it appears.
  invoke("Test", 0.2f);
}

void AimingVerticalTutorial::Done() {
  BaseTutorial::Done();
}

void AimingVerticalTutorial::Test() {
  GameManager::canAimingVetical = true;
}

}  // namespace game
