#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JsonFile.h"

namespace engine {

// Where a piece of content was written, for messages.
struct DataOrigin {
  std::string file;
  std::string object;  // object path inside that file
};

// One field value as the content gives it, with the place references in it start from.
struct FieldValue {
  std::string name;
  JsonFile::Json value;
  DataOrigin origin;
  // References resolve below the object this many levels above the component's object (the root of the
  // template the value was written in); -1: from the scene's roots.
  int scopeUp = -1;
};

struct ComponentNode {
  std::string type;
  DataOrigin origin;
  std::vector<FieldValue> fields;

  // An override replaces the value given before.
  void set(FieldValue value);
};

// An object of a scene or template with templates already expanded and overrides applied: ready to build.
struct ObjectNode {
  std::string name;
  bool active = true;
  int layer = 0;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  std::vector<ComponentNode> components;
  std::vector<std::unique_ptr<ObjectNode>> children;
  DataOrigin origin;

  std::unique_ptr<ObjectNode> clone() const;
  // A descendant by relative path ("Turret/Barrel"); "" is this node.
  ObjectNode* find(const std::string& path);
};

}  // namespace engine
