/*
 * Runs the start-up scene: Start begins the game scene's load and the StartUp routine, which ends
 * by releasing that load.
 */
#include "sdk/SDKStarter.h"

#include "engine/core/Runtime.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoad.h"
#include "engine/data/Scenes.h"

namespace sdk {

void SDKStarter::Register() {
  engine::registerComponent<SDKStarter>("SDKStarter")
      .field("pellucorSDK", &SDKStarter::pellucorSDK)
      .field("intro", &SDKStarter::intro);
}

void SDKStarter::Start() {
  if (intro) intro->setActive(false);
  asyncOperation = engine::Scenes::loadAsync(GameSceneBuildIndex);
  // Holds a finished load back, or the game scene could replace the intro early.
  if (asyncOperation) asyncOperation->setAllowSceneActivation(false);
  startRoutine(StartUp());
}

engine::Routine SDKStarter::StartUp() {
  if (intro) intro->setActive(true);
  co_await engine::WaitSeconds{IntroSeconds};
  if (intro) intro->setActive(false);
  InitializePellucorSDK();
}

void SDKStarter::InitializePellucorSDK() {
  if (pellucorSDK) {
    pellucorSDK->setActive(true);
    // Has to come before activation is allowed below, so that the SDK object is already kept when
    // the scenes change.
    if (engine::Runtime* runtime = engine::Runtime::current()) runtime->keepAcrossScenes(*pellucorSDK);
  }
  if (asyncOperation) asyncOperation->setAllowSceneActivation(true);
}

}  // namespace sdk
