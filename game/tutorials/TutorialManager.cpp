#include "game/tutorials/TutorialManager.h"

#include "engine/data/Registry.h"

namespace game {

void TutorialManager::Register() {
  engine::registerComponent<TutorialManager>("TutorialManager")
      .field("_tutorials", &TutorialManager::_tutorials);
}

void TutorialManager::Awake() {
  for (std::size_t i = 0; i + 1 < _tutorials.size(); ++i) {
    BaseTutorial* current = _tutorials[i].get();
    engine::Ref<BaseTutorial> next = _tutorials[i + 1];
    if (!current || !next) continue;
    // Bound to the next step, so a destroyed step is never called.
    current->onDoneEvent.subscribe(*next, [next] { next->TryActive(); });
  }
  if (!_tutorials.empty() && _tutorials[0]) _tutorials[0]->TryActive();
}

}  // namespace game
