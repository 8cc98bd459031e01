/*
 * Builds scene objects in two stages that share the pending_ queue. create() and createOne() make
 * objects and components and queue each component with its node; applyFields() or
 * applySomeFields() then works through the queue: fields first, then rules, then preparation. Two
 * indices, applied_ and prepared_, remember the progress between calls, so the work can be spread
 * out. Faults go to the caller's issue list and do not stop the build.
 */
#include "engine/data/ObjectBuilder.h"

#include "engine/data/FieldReader.h"
#include "engine/data/NameHint.h"

namespace engine {

ObjectBuilder::ObjectBuilder(Scene& scene, std::string dataDir, IssueList& issues)
    : scene_(scene), dataDir_(std::move(dataDir)), issues_(issues) {}

// The parent's components are queued before those of its children, so fields are later applied in
// the same depth first order.
GameObject& ObjectBuilder::create(const ObjectNode& node, Transform* parent) {
  GameObject& object = createOne(node, parent);
  for (const auto& child : node.children) create(*child, &object.transform());
  return object;
}

// A component that cannot be made is reported and skipped; the object and its other components
// stay.
GameObject& ObjectBuilder::createOne(const ObjectNode& node, Transform* parent) {
  GameObject& object = scene_.createObject(node.name, parent);
  object.setLayer(node.layer);
  object.setActive(node.active);
  Transform& t = object.transform();
  t.setLocalPosition(node.position);
  t.setLocalRotation(node.rotation);
  t.setLocalScale(node.scale);
  for (const ComponentNode& c : node.components) {
    const ClassInfo* info = Registry::find(c.type);
    DataIssue issue{c.origin.file, c.origin.object, c.type, ""};
    if (!info || info->asset) {
      issue.message =
          info ? "\"" + c.type + "\" is a data asset class, not a component"
               : "unknown component type \"" + c.type + "\"" + nameHint(c.type, Registry::classNames(false));
      issues_.add(std::move(issue));
      continue;
    }
    if (info->type == typeid(Transform)) {
      issue.message = "every object has its transform; set it with the object's \"transform\" key";
      issues_.add(std::move(issue));
      continue;
    }
    if (!info->makeComponent) {
      issue.message = "\"" + c.type + "\" cannot be created from data (it is abstract or needs arguments)";
      issues_.add(std::move(issue));
      continue;
    }
    Component& made = object.addComponent(info->makeComponent());
    // Stores the node's address, not a copy, so the node tree must stay alive and unmoved until
    // the queue is cleared.
    pending_.push_back(Pending{&c, info, Ref<Component>(made)});
  }
  return object;
}

void ObjectBuilder::applyFields(bool checkRequired, bool prepare) {
  // The extra one leaves a share for preparation: with 3 pending, the first call sets all 3 and
  // still has 1 left to start preparing. Each further call prepares at least one more until none
  // remain.
  while (!applySomeFields(pending_.size() + 1, checkRequired, prepare)) {
  }
}

bool ObjectBuilder::applySomeFields(std::size_t count, bool checkRequired, bool prepare) {
  FieldReader reader(dataDir_, issues_, &scene_);
  for (; count > 0 && applied_ < pending_.size(); --count, ++applied_) {
    Pending& p = pending_[applied_];
    Component* c = p.component.get();
    // The component may have been destroyed since it was queued; the later stages test for this
    // again.
    if (!c) continue;
    p.clean = reader.apply(*p.info, p.info->self(*c), p.node->fields, &c->gameObject(), p.node->origin,
                           checkRequired);
  }
  if (applied_ < pending_.size()) return false;
  // Once every component has its fields, since a rule may look at the objects it refers to.
  if (!rulesChecked_) {
    // Set before the loop so that the further calls preparation needs do not run the rules again.
    rulesChecked_ = true;
    for (const Pending& p : pending_)
      if (Component* c = p.component.get(); c && p.clean)
        reader.checkRules(*p.info, p.info->self(*c), p.node->origin);
  }
  // One preparation is a call's whole share: a clip's decode or a terrain's mesh may fill a frame's.
  if (!prepare) prepared_ = pending_.size();
  for (; count > 0 && prepared_ < pending_.size(); ++prepared_) {
    const Pending& p = pending_[prepared_];
    Component* c = p.component.get();
    // Components with nothing to prepare are passed over without using up the call's share.
    if (!c || !p.clean || !p.info->prepare) continue;
    p.info->prepare(p.info->self(*c));
    count = 0;
  }
  if (prepared_ < pending_.size()) return false;
  // Ready for the next batch; the indices count from the start of the queue, so they must be reset
  // with it.
  pending_.clear();
  applied_ = prepared_ = 0;
  rulesChecked_ = false;
  return true;
}

}  // namespace engine
