#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/IssueList.h"
#include "engine/data/ObjectNode.h"
#include "engine/data/Registry.h"

namespace engine {

// Turns expanded object nodes into scene objects. Objects and their components are created depth first in
// content order, so the same content gives the same instance ids; fields are set afterwards, when every
// object a reference may name exists.
class ObjectBuilder {
 public:
  ObjectBuilder(Scene& scene, std::string dataDir, IssueList& issues);

  GameObject& create(const ObjectNode& node, Transform* parent);
  // The object and its components without its children, which the caller creates next, depth first.
  GameObject& createOne(const ObjectNode& node, Transform* parent);
  // `checkRequired` is off for a template checked on its own: its copies may fill them through overrides.
  // `prepare`: then each class's preparation (ClassInfo::prepare) runs for the components set without fault.
  void applyFields(bool checkRequired = true, bool prepare = true);
  // Sets the fields of the next `count` components created, then prepares them, one a call; true once
  // every one is done.
  bool applySomeFields(std::size_t count, bool checkRequired = true, bool prepare = true);

 private:
  struct Pending {
    const ComponentNode* node;
    const ClassInfo* info;
    Ref<Component> component;
    bool clean = true;  // its fields applied without a fault
  };

  Scene& scene_;
  std::string dataDir_;
  IssueList& issues_;
  std::vector<Pending> pending_;
  std::size_t applied_ = 0;
  std::size_t prepared_ = 0;
  bool rulesChecked_ = false;
};

}  // namespace engine
