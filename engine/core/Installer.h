#pragma once

#include "engine/core/Component.h"
#include "engine/core/Container.h"

namespace engine {

// A component that binds instances into the scene's container before anything is injected.
class Installer : public Component {
 public:
  virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine
