#include "engine/services/LocalAttribution.h"

#include <utility>

namespace engine {

LocalAttribution::LocalAttribution(Secret appId, Secret clientId, ServiceLog log)
    : appId_(std::move(appId)), clientId_(std::move(clientId)), log_(log) {}

void LocalAttribution::initialize(InitCallback onInitialized, VisibilityCallback onVisibility) {
  initialized_ = true;
  onVisibility_ = std::move(onVisibility);
  log_.debug("attribution: initialized, app id " + appId_.toString() + ", client id " + clientId_.toString());
  if (onInitialized) onInitialized();
  // The caller assumes a shown game; a window hidden before now is a change it has not heard of.
  if (!visible_ && onVisibility_) onVisibility_(false);
}

void LocalAttribution::markActivated() {
  if (!initialized_) return;
  ++activations_;
  log_.debug("attribution: activated");
}

void LocalAttribution::setWindowVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  log_.debug(visible ? "attribution: window shown" : "attribution: window hidden");
  if (onVisibility_) onVisibility_(visible);
}

}  // namespace engine
