#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Ref.h"

namespace engine {

// What data binds to an event (a click, a press, an animation event): named operations of components and
// objects to show or hide, performed in order by invoke().
class Binding {
 public:
  struct Action {
    Ref<Component> target;  // calls `operation` with `arg` when set
    std::string operation;
    OperationArg arg;
    Ref<GameObject> object;  // otherwise sets this object's active flag to `active`
    bool active = true;
  };

  void call(Component& target, std::string operation, OperationArg arg = {});
  void setActive(GameObject& object, bool active);

  // Targets destroyed since the binding was made are skipped.
  void invoke() const;

  const std::vector<Action>& actions() const { return actions_; }
  std::vector<Action>& actions() { return actions_; }
  bool empty() const { return actions_.empty(); }
  void clear() { actions_.clear(); }

 private:
  std::vector<Action> actions_;
};

}  // namespace engine
