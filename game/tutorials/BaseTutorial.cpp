/*
 * Holds what the tutorial steps share: showing the hint, ending a step and keeping its completion
 * under _saveKey. Done raises onDoneEvent but stores nothing, so a step that should stay done
 * calls StoreDone in its own override.
 */
#include "game/tutorials/BaseTutorial.h"

#include "engine/prefs/Prefs.h"
#include "game/flow/PrefsKeys.h"

namespace game {

void BaseTutorial::Register() {
  engine::registerComponent<BaseTutorial>("BaseTutorial")
      .field("_actives", &BaseTutorial::_actives)
      .field("_deactives", &BaseTutorial::_deactives)
      .field("_finger", &BaseTutorial::_finger)
      .field("_saveKey", &BaseTutorial::_saveKey)
      .op("TryActive", &BaseTutorial::TryActive)
      .op("Done", &BaseTutorial::Done);
}

void BaseTutorial::Awake() {
  if (_finger) _finger->setActive(false);
}

void BaseTutorial::TryActive() {}

void BaseTutorial::Done() {
  // Subscribers run before the finger is hidden, so two linked steps need separate finger objects.
  if (onDoneEvent.hasSubscribers()) onDoneEvent.raise();
  if (_finger) _finger->setActive(false);
}

void BaseTutorial::SubscribeDone(engine::Event<>& onTutorialDone) {
  // Done is virtual: the step's own override runs.
  onTutorialDone.subscribe(*this, [this] { Done(); });
}

bool BaseTutorial::IsStoredDone() const {
  return PrefsKeys::IsTutorialDone(engine::Prefs::getInt(_saveKey, PrefsKeys::TutorialKeyDefault));
}

void BaseTutorial::StoreDone() const {
  engine::Prefs::setInt(_saveKey, PrefsKeys::TutorialDone);
}

void BaseTutorial::StoreNotDone() const {
  engine::Prefs::setInt(_saveKey, PrefsKeys::TutorialKeyDefault);
}

void BaseTutorial::ShowHint() {
  for (const auto& object : _actives)
    if (object) object->setActive(true);
  // Runs second, so an object in both lists ends up inactive.
  for (const auto& object : _deactives)
    if (object) object->setActive(false);
  if (_finger) _finger->setActive(true);
}

bool BaseTutorial::ShowUnlessDone() {
  if (IsStoredDone()) {
    // Stored steps pass on within the same call: with two linked steps done, activating the first
    // shows the third.
    Done();
    return false;
  }
  ShowHint();
  return true;
}

}  // namespace game
