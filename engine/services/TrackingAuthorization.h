#pragma once

#include <functional>

namespace engine {

// The platform's answer about app tracking. Only iOS asks the player; no build of this game runs there.
class TrackingAuthorization {
 public:
  enum class Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
  using Callback = std::function<void(Status)>;

  // Desktop and web answer NotDetermined: the player was never asked, so nothing counts as authorized.
  static Status platformStatus();

  // Without a prompt to show, the callback gets the platform's answer before this returns.
  static void requestTrackingAuthorization(const Callback& callback);
};

}  // namespace engine
