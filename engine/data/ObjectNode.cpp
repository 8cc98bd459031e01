/*
 * Replaces field values by name, deep-copies a subtree so the copy can change apart from its
 * source, and resolves slash-separated paths of child names.
 */
#include "engine/data/ObjectNode.h"

namespace engine {

void ComponentNode::set(FieldValue value) {
  for (FieldValue& f : fields) {
    if (f.name == value.name) {
      // The whole entry is replaced, origin and `scopeUp` included, and it keeps its place in the
      // list.
      f = std::move(value);
      return;
    }
  }
  fields.push_back(std::move(value));
}

std::unique_ptr<ObjectNode> ObjectNode::clone() const {
  auto copy = std::make_unique<ObjectNode>();
  copy->name = name;
  copy->active = active;
  copy->layer = layer;
  copy->position = position;
  copy->rotation = rotation;
  copy->scale = scale;
  copy->components = components;
  copy->origin = origin;
  // Children are uniquely owned, so each is cloned in turn; the recursion goes as deep as the
  // tree.
  for (const auto& c : children) copy->children.push_back(c->clone());
  return copy;
}

ObjectNode* ObjectNode::find(const std::string& path) {
  ObjectNode* at = this;
  std::size_t start = 0;
  while (at && start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string step = path.substr(start, end - start);
    ObjectNode* next = nullptr;
    if (step.empty() || step == ".") {
      next = at;
    } else {
      for (const auto& c : at->children)
        if (c->name == step) {
          // Among siblings with the same name the first one wins.
          next = c.get();
          break;
        }
    }
    at = next;
    start = end + 1;
  }
  return at;
}

}  // namespace engine
