/*
 * Keeps the object that carries the service alive across scene changes; without a current runtime,
 * Awake does nothing.
 */
#include "sdk/AnalyticsService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/Registry.h"

namespace sdk {

void AnalyticsService::Register() {
  engine::registerComponent<AnalyticsService>("AnalyticsService");
}

void AnalyticsService::Awake() {
  if (engine::Runtime* runtime = engine::Runtime::current()) runtime->keepAcrossScenes(gameObject());
}

}  // namespace sdk
