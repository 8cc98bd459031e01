/*
 * Binds the settings asset's field names to the class's private members, loads the asset and hands
 * its keys on. Register has to run before Load, since the registration is what ties the asset's
 * type name to this class.
 */
#include "sdk/PellucorSDKSettings.h"

#include "engine/data/Registry.h"
#include "engine/data/Resources.h"

namespace sdk {

void PellucorSDKSettings::Register() {
  // Each secret() follows the field it marks, so a new key needs its own call directly after its
  // field.
  engine::registerAsset<PellucorSDKSettings>("PellucorSDKSettings")
      .field("analytics", &PellucorSDKSettings::_analytics)
      .field("analyticsIosGameKey", &PellucorSDKSettings::_analyticsIosGameKey)
      .secret()
      .field("analyticsIosSecretKey", &PellucorSDKSettings::_analyticsIosSecretKey)
      .secret()
      .field("analyticsAndroidGameKey", &PellucorSDKSettings::_analyticsAndroidGameKey)
      .secret()
      .field("analyticsAndroidSecretKey", &PellucorSDKSettings::_analyticsAndroidSecretKey)
      .secret()
      .field("attribution", &PellucorSDKSettings::_attribution)
      .field("attributionAppId", &PellucorSDKSettings::_attributionAppId)
      .secret()
      .field("attributionClientId", &PellucorSDKSettings::_attributionClientId)
      .secret()
      .field("StudioLogo", &PellucorSDKSettings::_studioLogo)
      .field("studioLogoSprite", &PellucorSDKSettings::_studioLogoSprite);
}

const PellucorSDKSettings* PellucorSDKSettings::Load() {
  return engine::Resources::load<PellucorSDKSettings>(ResourcePath);
}

engine::ServiceKeys PellucorSDKSettings::serviceKeys() const {
  engine::ServiceKeys keys;
  // Only the Android pair is copied. The iOS pair is registered, so it may stand in the asset, but
  // it goes no further from here.
  keys.analyticsGameKey = engine::Secret(_analyticsAndroidGameKey);
  keys.analyticsSecretKey = engine::Secret(_analyticsAndroidSecretKey);
  keys.attributionAppId = engine::Secret(_attributionAppId);
  keys.attributionClientId = engine::Secret(_attributionClientId);
  return keys;
}

}  // namespace sdk
