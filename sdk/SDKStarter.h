#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneLoad;
}

namespace sdk {

// The start-up scene's driver: the intro plays for four seconds while the game scene loads in the
// background; then the SDK object comes up for the rest of the run and the game scene may take over.
class SDKStarter : public engine::Component {
 public:
  static constexpr int GameSceneBuildIndex = 1;
  static constexpr float IntroSeconds = 4.0f;

  static void Register();

  void Start() override;

  const std::shared_ptr<engine::SceneLoad>& sceneLoad() const { return asyncOperation; }

 private:
  engine::Routine StartUp();
  void InitializePellucorSDK();

  engine::Ref<engine::GameObject> pellucorSDK;
  engine::Ref<engine::GameObject> intro;
  std::shared_ptr<engine::SceneLoad> asyncOperation;
};

}  // namespace sdk
