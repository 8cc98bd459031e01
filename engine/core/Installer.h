#pragma once

#include "engine/core/Component.h"
#include "engine/core/Container.h"
#include "engine/core/Ref.h"

namespace engine {

// A component that binds instances into the scene's container before anything is injected.
class Installer : public Component {
 public:
  virtual void InstallBindings(Container& container) = 0;
};

// An unset reference binds nothing; whoever needs that class then fails to resolve it, naming the class.
template <class T>
void bindIfSet(Container& container, const Ref<T>& instance) {
  if (instance) container.bind<T>(*instance);
}

}  // namespace engine
