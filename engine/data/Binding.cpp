/*
 * Records operation calls and active-flag changes as a list of actions and performs them in the
 * order they were added.
 */
#include "engine/data/Binding.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

void Binding::call(Component& target, std::string operation, OperationArg arg) {
  Action a;
  a.target = Ref<Component>(target);
  a.operation = std::move(operation);
  a.arg = std::move(arg);
  actions_.push_back(std::move(a));
}

void Binding::setActive(GameObject& object, bool active) {
  Action a;
  a.object = Ref<GameObject>(object);
  a.active = active;
  actions_.push_back(std::move(a));
}

void Binding::invoke() const {
  // A called operation may change this binding (a panel rebinding its button); work on a copy.
  const std::vector<Action> snapshot = actions_;
  for (const Action& a : snapshot) {
    // A non-empty operation name decides the kind of action; the object is looked at only without
    // one.
    if (!a.operation.empty()) {
      // Looked up at its turn, not beforehand, so a target destroyed by an earlier action in the
      // same run is skipped too.
      Component* target = a.target.get();
      if (!target) continue;
      if (!Operations::call(*target, a.operation, a.arg))
        log::error("bound operation \"" + a.operation + "\" is missing on " + typeName(typeid(*target)));
    } else if (GameObject* o = a.object.get()) {
      o->setActive(a.active);
    }
  }
}

}  // namespace engine
