/*
 * Initializes attribution once per run and ties engine time to whether the game is shown. If the
 * settings are missing or switch it off, the component removes itself.
 */
#include "sdk/AttributionStartup.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/services/Services.h"
#include "sdk/PellucorSDKSettings.h"

namespace sdk {

void AttributionStartup::Register() {
  engine::registerComponent<AttributionStartup>("AttributionStartup");
}

void AttributionStartup::Awake() {
  const PellucorSDKSettings* settings = PellucorSDKSettings::Load();
  if (!settings || !settings->attributionEnabled()) {
    scene().destroy(*this);
    return;
  }
  engine::Attribution& attribution = engine::Services::current().attribution();
  // The service outlasts the scene, so a later Awake can find it running; it is then marked
  // activated without registering the callbacks again.
  if (attribution.isInitialized()) {
    attribution.markActivated();
    return;
  }
  // The callbacks hold only the service, which outlives every scene.
  attribution.initialize(
      [&attribution] {
        // The callback receives no result, so success is read from the service itself.
        if (attribution.isInitialized())
          attribution.markActivated();
        else
          engine::log::error("the attribution service failed to initialize");
      },
      [](bool shown) { engine::Time::setTimeScale(shown ? 1.0f : 0.0f); });
}

}  // namespace sdk
