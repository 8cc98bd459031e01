/*
 * Reports one fixed status and hands it to the callback synchronously, skipping a callback that is
 * empty.
 */
#include "engine/services/TrackingAuthorization.h"

namespace engine {

TrackingAuthorization::Status TrackingAuthorization::platformStatus() {
  return Status::NotDetermined;
}

void TrackingAuthorization::requestTrackingAuthorization(const Callback& callback) {
  if (callback) callback(platformStatus());
}

}  // namespace engine
