#pragma once

#include <filesystem>
#include <memory>

#include "engine/services/Analytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/Haptics.h"
#include "engine/services/ServiceKeys.h"
#include "engine/services/ServiceLog.h"

namespace engine {

// The run's platform services, created once by the app and handed to the game and the SDK by reference.
// The references stay valid while this holder lives, also across moves of the holder.
class Services {
 public:
  Services(std::unique_ptr<Haptics> haptics, std::unique_ptr<Analytics> analytics,
           std::unique_ptr<Attribution> attribution);

  // Desktop services; analytics goes to <save dir>/analytics.jsonl.
  static Services local(const std::filesystem::path& saveDir, const ServiceKeys& keys, ServiceLog log = {});
  // Nothing leaves memory and nothing is logged: for tests.
  static Services inMemory();

  // The run's services for game and SDK code. In-memory ones until the app sets its own.
  static Services& current();
  // The holder must outlive its use; the app owns it.
  static void use(Services& services);
  // Back to fresh in-memory services (tests).
  static void reset();

  Haptics& haptics() const { return *haptics_; }
  Analytics& analytics() const { return *analytics_; }
  Attribution& attribution() const { return *attribution_; }

 private:
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<Attribution> attribution_;
};

}  // namespace engine
