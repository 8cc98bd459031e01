#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/AudioService.h"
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
  // Without audio, sound is recorded and not heard.
  Services(std::unique_ptr<Haptics> haptics, std::unique_ptr<Analytics> analytics,
           std::unique_ptr<Attribution> attribution, std::unique_ptr<AudioService> audio = nullptr);

  // Desktop services; analytics goes to <save dir>/analytics.jsonl.
  static Services local(const std::filesystem::path& saveDir, const ServiceKeys& keys, ServiceLog log = {},
                        std::unique_ptr<AudioService> audio = nullptr);
  // Nothing leaves memory and nothing is logged (sound is recorded): for tests.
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
  AudioService& audio() const { return *audio_; }

 private:
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<Attribution> attribution_;
  std::unique_ptr<AudioService> audio_;
};

}  // namespace engine
