/*
 * Joins the four keys into one line of name=value pairs, each printed through Secret::toString()
 * so that only its set or unset state shows.
 */
#include "engine/services/ServiceKeys.h"

#include <ostream>

namespace engine {

std::string ServiceKeys::toString() const {
  return "analyticsGameKey=" + analyticsGameKey.toString() +
         " analyticsSecretKey=" + analyticsSecretKey.toString() +
         " attributionAppId=" + attributionAppId.toString() +
         " attributionClientId=" + attributionClientId.toString();
}

std::ostream& operator<<(std::ostream& out, const ServiceKeys& keys) {
  return out << keys.toString();
}

}  // namespace engine
