#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/IssueList.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectNode.h"

namespace engine {

// Reads the objects of one scene or template file into nodes, copying the templates they instantiate and
// applying their overrides:
//
//   {"name": "Tank", "active": true, "layer": 8, "transform": {"position": [0, 0, 5], "rotation": [0, 90, 0],
//    "scale": [1, 1, 1]}, "components": [{"type": "Rigidbody", "mass": 2}], "children": [...]}
//   {"template": "templates/enemy_tank.json", "name": "Tank 2", "transform": {...},
//    "overrides": {"#Rigidbody": {"mass": 3}, "Turret#Aim": {"speed": 2}, "Turret": {"active": false}},
//    "components": [...], "children": [...]}
//
// Override keys are paths below the copy's root ("" is the root), with "#Type" for a component's fields.
// Reference paths written in a template file start below the template's root, so every copy points at its
// own objects; in a scene file they start at the scene's roots.
class ObjectExpander {
 public:
  using Json = JsonFile::Json;

  // Limits that keep every tree walk (building, cloning, transforms) far from the end of the stack.
  static constexpr int kMaxDepth = 40;
  static constexpr std::size_t kMaxTemplateNesting = 16;

  // `expanding` lists the template files being expanded around this file, to find cycles.
  ObjectExpander(std::string dataDir, std::string file, bool templateFile, IssueList& issues,
                 std::vector<std::string>& expanding);

  // Children left for the caller to expand, one by one in order, below `path` at the depth after this.
  struct Children {
    const Json* list = nullptr;
    std::string path;
  };

  // `parentPath` is the parent's path in this file, `depth` how far below this file's root the object is.
  // Null when the object cannot be built at all (the fault is listed). With `later`, a plain object's list
  // of children is left there instead of expanded, so a large tree can be expanded a piece at a time.
  std::unique_ptr<ObjectNode> expand(const Json& object, const std::string& parentPath, int depth,
                                     Children* later = nullptr);

 private:
  std::unique_ptr<ObjectNode> instantiate(const Json& object, const std::string& path, int depth);
  void readObjectKeys(ObjectNode& node, const Json& object, const std::string& path, bool instance);
  void readTransform(ObjectNode& node, const Json& v, const std::string& path);
  void readComponents(ObjectNode& node, const Json& list, const std::string& path, int depth);
  void readChildren(ObjectNode& node, const Json& list, const std::string& path, int depth);
  void applyOverrides(ObjectNode& root, const Json& overrides, const std::string& path, int depth);
  void issue(const std::string& object, const std::string& field, const std::string& message);
  int scopeUp(int depth) const { return templateFile_ ? depth : -1; }

  std::string dataDir_;
  std::string file_;
  bool templateFile_;
  IssueList& issues_;
  std::vector<std::string>& expanding_;
};

}  // namespace engine
