/*
 * Runs a tutorial step that ends on its static done event and reopens itself when the mortar
 * reports the first miss.
 */
#include "game/tutorials/ScanningTutorial.h"

#include "game/mortar/Mortar.h"

namespace game {

void ScanningTutorial::Register() {
  engine::registerComponent<ScanningTutorial>("ScanningTutorial")
      .base<BaseTutorial>()
      .op("UseAgain", &ScanningTutorial::UseAgain);
}

void ScanningTutorial::Awake() {
  BaseTutorial::Awake();
  SubscribeDone(onTutorialDone);
  Mortar::onFirstMiss.subscribe(*this, [this] { UseAgain(); });
}

void ScanningTutorial::TryActive() {
  ShowUnlessDone();
}

void ScanningTutorial::Done() {
  BaseTutorial::Done();
  StoreDone();
}

void ScanningTutorial::UseAgain() {
  // Cleared before TryActive, which shows the step only while it is not stored as done.
  StoreNotDone();
  TryActive();
}

}  // namespace game
