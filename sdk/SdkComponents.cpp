/*
 * Registers the settings asset and the scene components once per process, which must happen before
 * data naming these types is read.
 */
#include "sdk/SdkComponents.h"

#include "sdk/AnalyticsService.h"
#include "sdk/AnalyticsStartup.h"
#include "sdk/AttributionStartup.h"
#include "sdk/IntroAnimationController.h"
#include "sdk/PellucorSDKSettings.h"
#include "sdk/SDKStarter.h"

namespace sdk {

void RegisterSdkComponents() {
  // Later calls return here, so no type is registered twice.
  static bool done = false;
  if (done) return;
  done = true;
  PellucorSDKSettings::Register();
  SDKStarter::Register();
  IntroAnimationController::Register();
  AnalyticsService::Register();
  AnalyticsStartup::Register();
  AttributionStartup::Register();
}

}  // namespace sdk
