#pragma once

#include <string>

#include "engine/services/Attribution.h"
#include "engine/services/Secret.h"
#include "engine/services/ServiceLog.h"

namespace engine {

// Attribution without a network: initializes at once, and its visibility callback follows the window.
class LocalAttribution final : public Attribution {
 public:
  LocalAttribution(Secret appId = {}, Secret clientId = {}, ServiceLog log = {});

  bool isInitialized() const override { return initialized_; }
  // Calls onInitialized before returning. If the window is already hidden, onVisibility(false) follows.
  void initialize(InitCallback onInitialized, VisibilityCallback onVisibility) override;
  // Ignored until initialized: there is nothing to activate yet.
  void markActivated() override;
  // Tells the visibility callback only when the state changes; the window starts shown.
  void setWindowVisible(bool visible) override;

  int activations() const { return activations_; }
  bool windowVisible() const { return visible_; }

 private:
  Secret appId_;
  Secret clientId_;
  ServiceLog log_;
  bool initialized_ = false;
  int activations_ = 0;
  bool visible_ = true;
  VisibilityCallback onVisibility_;
};

}  // namespace engine
