/*
 * Bundles the haptics, analytics, attribution and audio services and selects the bundle that
 * current() returns. local() and inMemory() build bundles; current() prefers the one given to
 * use() and otherwise falls back to an in-memory one. use() keeps only a pointer, so a registered
 * holder must stay where it is until another is registered or reset() is called.
 */
#include "engine/services/Services.h"

#include <stdexcept>
#include <utility>

#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalAttribution.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/MemoryAnalytics.h"

namespace engine {

Services::Services(std::unique_ptr<Haptics> haptics, std::unique_ptr<Analytics> analytics,
                   std::unique_ptr<Attribution> attribution, std::unique_ptr<AudioService> audio)
    : haptics_(std::move(haptics)),
      analytics_(std::move(analytics)),
      attribution_(std::move(attribution)),
      audio_(audio ? std::move(audio) : std::make_unique<RecordingAudio>()) {
  // Audio is not checked here, since a null one has already been replaced by RecordingAudio.
  if (!haptics_ || !analytics_ || !attribution_)
    throw std::invalid_argument("Services: a service is missing");
}

Services Services::local(const std::filesystem::path& saveDir, const ServiceKeys& keys, ServiceLog log,
                         std::unique_ptr<AudioService> audio) {
  // Analytics is built but not started: its events are dropped until initialize() is called on it.
  return Services(std::make_unique<LocalHaptics>(log),
                  std::make_unique<LocalAnalytics>(LocalAnalytics::fileIn(saveDir), keys.analyticsGameKey,
                                                   keys.analyticsSecretKey, log),
                  std::make_unique<LocalAttribution>(keys.attributionAppId, keys.attributionClientId, log),
                  std::move(audio));
}

Services Services::inMemory() {
  const ServiceLog quiet = ServiceLog::silent();
  return Services(std::make_unique<LocalHaptics>(quiet), std::make_unique<MemoryAnalytics>(),
                  std::make_unique<LocalAttribution>(Secret(), Secret(), quiet));
}

namespace {

std::unique_ptr<Services>& fallbackServices() {
  // Built on first use and kept until reset() replaces it.
  static std::unique_ptr<Services> services = std::make_unique<Services>(Services::inMemory());
  return services;
}
Services*& activeServices() {
  static Services* services = nullptr;
  return services;
}

}  // namespace

Services& Services::current() {
  return activeServices() ? *activeServices() : *fallbackServices();
}

void Services::use(Services& services) {
  activeServices() = &services;
}

void Services::reset() {
  activeServices() = nullptr;
  // Destroys the previous fallback, so references taken from it earlier must not be used
  // afterwards.
  fallbackServices() = std::make_unique<Services>(Services::inMemory());
}

}  // namespace engine
