#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/tutorials/BaseTutorial.h"

namespace game {

// Chains the tutorial steps in list order and starts the chain. The steps' own creation runs first (scene
// execution order), so their events are subscribed before the first TryActive.
class TutorialManager : public engine::Component {
 public:
  static void Register();

  void Awake() override;

 private:
  std::vector<engine::Ref<BaseTutorial>> _tutorials;
};

}  // namespace game
