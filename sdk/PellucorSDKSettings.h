#pragma once

#include <string>

#include "engine/data/ResourceRef.h"
#include "engine/services/ServiceKeys.h"

namespace sdk {

// The SDK's settings asset: service switches, the services' keys and identifiers, the studio logo. The keys
// are handed to the services and never shown.
class PellucorSDKSettings {
 public:
  static constexpr const char* ResourcePath = "PellucorSDK/Settings";

  static void Register();
  // The settings of this run, read once from the resource path; null when the asset cannot be read.
  static const PellucorSDKSettings* Load();

  bool analyticsEnabled() const { return _analytics; }
  bool attributionEnabled() const { return _attribution; }
  bool StudioLogo() const { return _studioLogo; }
  const engine::SpriteRef& studioLogoSprite() const { return _studioLogoSprite; }
  // The keys for the platforms the game ships on (not iOS, so the Android set).
  engine::ServiceKeys serviceKeys() const;

 private:
  bool _analytics = true;
  std::string _analyticsIosGameKey;
  std::string _analyticsIosSecretKey;
  std::string _analyticsAndroidGameKey;
  std::string _analyticsAndroidSecretKey;
  bool _attribution = true;
  std::string _attributionAppId;
  std::string _attributionClientId;
  bool _studioLogo = false;
  engine::SpriteRef _studioLogoSprite;
};

}  // namespace sdk
