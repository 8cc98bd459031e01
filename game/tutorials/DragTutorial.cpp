/*
 * Runs a step that can be reopened: a miss reported by Mortar resets the stored key, so the next
 * TryActive shows the hint again.
 */
#include "game/tutorials/DragTutorial.h"

#include "game/mortar/Mortar.h"

namespace game {

void DragTutorial::Register() {
  RegisterStep<DragTutorial>("DragTutorial");
}

void DragTutorial::Awake() {
  BaseTutorial::Awake();
  SubscribeDone(onTutorialDone);
  Mortar::onFirstMiss.subscribe(*this, [this] { UseAgain(); });
}

void DragTutorial::TryActive() {
  const bool shown = ShowUnlessDone();
  // On a skip, Done has already handed on to the next step before listeners hear false.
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
