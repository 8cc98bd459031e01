#include "game/tutorials/DragTutorial.h"

namespace game {

void DragTutorial::Register() {
  RegisterStep<DragTutorial>("DragTutorial");
}

void DragTutorial::Awake() {
  BaseTutorial::Awake();
  SubscribeDone(onTutorialDone);
}

void DragTutorial::TryActive() {
  const bool shown = ShowUnlessDone();
  if (onStart.hasSubscribers()) onStart.raise(shown);
}

void DragTutorial::Done() {
  BaseTutorial::Done();
  StoreDone();
}

// Shows again only when its predecessor is next done.
void DragTutorial::UseAgain() {
  StoreNotDone();
}

}  // namespace game
