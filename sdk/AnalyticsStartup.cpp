/*
 * Makes sure an object carrying the analytics service exists, then initializes analytics. It runs
 * in Start, and missing settings count as switched off.
 */
#include "sdk/AnalyticsStartup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "engine/services/Services.h"
#include "sdk/AnalyticsService.h"
#include "sdk/PellucorSDKSettings.h"

namespace sdk {

void AnalyticsStartup::Register() {
  engine::registerComponent<AnalyticsStartup>("AnalyticsStartup");
}

void AnalyticsStartup::Start() {
  const PellucorSDKSettings* settings = PellucorSDKSettings::Load();
  if (!settings || !settings->analyticsEnabled()) {
    scene().destroy(*this);
    return;
  }
  // Reuses a service already present, as one kept from an earlier scene may be, instead of adding
  // a second; renaming gives it the same name as a created one.
  if (AnalyticsService* service = scene().findFirst<AnalyticsService>(true)) {
    service->gameObject().setName(AnalyticsService::ObjectName);
  } else {
    engine::GameObject& object = scene().createObject(AnalyticsService::ObjectName);
    object.addComponent<AnalyticsService>();
    // Activated once the component is attached.
    object.setActive(true);
  }
  // Only an iOS build asks the player about tracking first; this game ships on none.
  engine::Services::current().analytics().initialize();
}

}  // namespace sdk
