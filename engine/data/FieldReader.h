#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/data/IssueList.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectNode.h"
#include "engine/data/Registry.h"

namespace engine {

class Scene;

// Sets the fields of one component or data asset from content values, through its class's field table.
// Every fault becomes an issue naming the file, the object and the field; the other fields still load.
class FieldReader {
 public:
  using Json = JsonFile::Json;

  // `scene` is where references are looked up; null while reading a data asset (which cannot name scene
  // objects).
  FieldReader(std::string dataDir, IssueList& issues, Scene* scene);

  // `self` is an object of `info`'s class; `owner` the object a component sits on (null for an asset);
  // `where` locates the component itself, for missing required fields (skipped when not `checkRequired`).
  // True when the values brought no fault.
  bool apply(const ClassInfo& info, void* self, const std::vector<FieldValue>& values, GameObject* owner,
             const DataOrigin& where, bool checkRequired = true);
  // The class's own rules (ClassInfo::check), asked once every object read with it has its fields, since a
  // rule may look at objects it refers to. The rules judge complete values: ask them only of an object whose
  // fields applied cleanly, or they report the leftovers of its faults too.
  void checkRules(const ClassInfo& info, const void* self, const DataOrigin& where);

  // While content is checked, resolves each sprite, material and mesh name as the game will and says
  // what is wrong with it ("" when it resolves). The game itself resolves names when it first draws them.
  using NameCheck = std::function<std::string(FieldKind kind, const std::string& name)>;
  static void setNameCheck(NameCheck check);

  // Plain value readers shared with the object reader; they throw std::invalid_argument with the reason.
  static glm::vec3 vec3(const Json& v);
  static glm::quat rotation(const Json& v);
  static Color colour(const Json& v);

 private:
  struct Context {
    const FieldValue* source;
    GameObject* owner;
  };

  void read(const FieldType& type, void* at, const Json& v, const Context& ctx);
  void readRecord(const FieldType& type, void* at, const Json& v, const Context& ctx);
  void readBinding(Binding& binding, const Json& v, const Context& ctx);
  GameObject* scopeRoot(const Context& ctx) const;
  GameObject* findObject(const std::string& path, const Context& ctx) const;
  Component* findComponent(const std::string& path, const Context& ctx) const;
  LayerMask layerMask(const Json& v);

  std::string dataDir_;
  IssueList& issues_;
  Scene* scene_;
};

}  // namespace engine
