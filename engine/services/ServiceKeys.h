#pragma once

#include <iosfwd>
#include <string>

#include "engine/services/Secret.h"

namespace engine {

// The keys and identifiers of the SDK settings for this platform, as handed to the services.
struct ServiceKeys {
  Secret analyticsGameKey;
  Secret analyticsSecretKey;
  Secret attributionAppId;
  Secret attributionClientId;

  // Field names with redacted values, for diagnostics.
  std::string toString() const;
};

std::ostream& operator<<(std::ostream& out, const ServiceKeys& keys);

}  // namespace engine
