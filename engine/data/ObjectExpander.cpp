/*
 * Turns content JSON into ObjectNode trees, with templates already merged in. expand() reads a
 * plain object, and hands one with a "template" key to instantiate(), which clones the template's
 * tree and lays the instance's own keys, overrides, components and children over it. Both use the
 * same read methods, and readChildren() goes back to expand() one level deeper. Faults are added
 * to the shared issue list and reading goes on, so one pass can report many; a null result drops
 * just that object. The expanding_ list, shared with the caller, is what reveals template cycles.
 */
#include "engine/data/ObjectExpander.h"

#include <algorithm>
#include <stdexcept>

#include "engine/data/DataLibrary.h"
#include "engine/data/DataPath.h"
#include "engine/data/FieldReader.h"
#include "engine/data/FileTemplate.h"
#include "engine/data/NameHint.h"

namespace engine {
namespace {

// What an override of an object may set. Components and children are missing on purpose: an
// override with those keys is reported.
const std::vector<std::string> kPropertyKeys = {"name", "active", "layer", "transform"};
const std::vector<std::string> kObjectKeys = {"name",      "active",     "layer",
                                              "transform", "components", "children"};
const std::vector<std::string> kInstanceKeys = {"template",  "name",      "active",     "layer",
                                                "transform", "overrides", "components", "children"};

bool contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

std::string joinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// Counts the named steps of a path, skipping empty ones and ".": "Panel/Title" gives 2, "." and ""
// give 0.
int steps(const std::string& path) {
  int n = 0;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string step = path.substr(start, end - start);
    if (!step.empty() && step != ".") ++n;
    start = end + 1;
  }
  return n;
}

}  // namespace

// The issue list and the expanding list are held by reference, so both must outlive the expander.
ObjectExpander::ObjectExpander(std::string dataDir, std::string file, bool templateFile, IssueList& issues,
                               std::vector<std::string>& expanding)
    : dataDir_(std::move(dataDir)),
      file_(std::move(file)),
      templateFile_(templateFile),
      issues_(issues),
      expanding_(expanding) {}

void ObjectExpander::issue(const std::string& object, const std::string& field, const std::string& message) {
  issues_.add(DataIssue{file_, object, field, message});
}

// With `later` set, a list of children is not expanded but handed back as a pointer into `object`,
// which must then stay alive until the caller has read it. A template instance ignores `later` and
// expands its children at once.
std::unique_ptr<ObjectNode> ObjectExpander::expand(const Json& object, const std::string& parentPath,
                                                   int depth, Children* later) {
  if (!object.is_object()) {
    issue(parentPath, "", "expected an object {\"name\", ...}, got " + JsonFile::describe(object));
    return nullptr;
  }
  // Stops the recursion through readChildren(); the root has depth 0.
  if (depth > kMaxDepth) {
    issue(parentPath, "children", "objects nested more than " + std::to_string(kMaxDepth) + " deep");
    return nullptr;
  }
  if (object.contains("template")) return instantiate(object, parentPath, depth);
  auto node = std::make_unique<ObjectNode>();
  // The root of a template file is named after the file unless it says otherwise.
  node->name = templateFile_ && depth == 0 ? DataPath::stem(file_) : "Object";
  // The name must be settled before the path is made, since the path goes into the origin and into
  // every message below. readObjectKeys() only checks the name and does not set it.
  if (object.contains("name") && object["name"].is_string()) node->name = object["name"].get<std::string>();
  const std::string path = joinPath(parentPath, node->name);
  node->origin = DataOrigin{file_, path};
  readObjectKeys(*node, object, path, false);
  if (object.contains("components")) readComponents(*node, object["components"], path, depth);
  if (object.contains("children")) {
    // Something other than a list still goes to readChildren(), which reports it.
    if (later && object["children"].is_array())
      *later = Children{&object["children"], path};
    else
      readChildren(*node, object["children"], path, depth);
  }
  return node;
}

std::unique_ptr<ObjectNode> ObjectExpander::instantiate(const Json& object, const std::string& parentPath,
                                                        int depth) {
  const Json& ref = object["template"];
  // The real name may come from the template, which is not loaded yet, so faults up to that point
  // use the instance's name or a placeholder.
  const std::string guess = joinPath(parentPath, object.contains("name") && object["name"].is_string()
                                                     ? object["name"].get<std::string>()
                                                     : std::string("(template)"));
  if (!ref.is_string()) {
    issue(guess, "template", "expected a template file, got " + JsonFile::describe(ref));
    return nullptr;
  }
  std::string rel;
  try {
    // Normalized first, so that different spellings of one path match in the cycle search below.
    rel = DataPath::normalize(ref.get<std::string>());
  } catch (const std::invalid_argument& e) {
    issue(guess, "template", e.what());
    return nullptr;
  }
  if (expanding_.size() >= kMaxTemplateNesting) {
    issue(guess, "template",
          "templates nested more than " + std::to_string(kMaxTemplateNesting) + " deep (" +
              expanding_.front() + " -> ... -> " + rel + ")");
    return nullptr;
  }
  // The chain starts at the first use of the file: with a, b and c being expanded, a reference to
  // b reads "b -> c -> b".
  if (auto at = std::find(expanding_.begin(), expanding_.end(), rel); at != expanding_.end()) {
    std::string chain;
    for (auto it = at; it != expanding_.end(); ++it) chain += *it + " -> ";
    issue(guess, "template", "template cycle: " + chain + rel);
    return nullptr;
  }
  std::shared_ptr<const FileTemplate> source;
  try {
    // Passes on the same issue and expanding lists, so faults and cycles inside the nested file
    // are tracked together with this one.
    source = DataLibrary::instance().objectTemplate(dataDir_, rel, issues_, expanding_);
  } catch (const std::invalid_argument& e) {
    issue(guess, "template", e.what());
    return nullptr;
  }
  if (!source) return nullptr;
  // The template is shared between its instances, so each one changes its own clone.
  std::unique_ptr<ObjectNode> node = source->root().clone();
  if (object.contains("name") && object["name"].is_string()) node->name = object["name"].get<std::string>();
  const std::string path = joinPath(parentPath, node->name);
  node->origin = DataOrigin{file_, path};
  // Only keys present in the instance are written to the node, so the others keep the template's
  // values; within "transform" this holds for position, rotation and scale separately.
  readObjectKeys(*node, object, path, true);
  // Runs before the instance's own components and children are added, so overrides can reach only
  // what the template brought.
  if (object.contains("overrides")) applyOverrides(*node, object["overrides"], path, depth);
  if (object.contains("components")) readComponents(*node, object["components"], path, depth);
  if (object.contains("children")) readChildren(*node, object["children"], path, depth);
  return node;
}

// Sets active, layer and transform, and checks the name. The other allowed keys pass without a
// word because the callers read them. A faulty key is reported and leaves the node's value as it
// was.
void ObjectExpander::readObjectKeys(ObjectNode& node, const Json& object, const std::string& path,
                                    bool instance) {
  const std::vector<std::string>& allowed = instance ? kInstanceKeys : kObjectKeys;
  for (const auto& [key, value] : object.items()) {
    if (!contains(allowed, key)) {
      issue(path, key,
            "unknown key; an object has " + std::string(instance ? "template, overrides, " : "") +
                "name, active, layer, transform, components and children" + nameHint(key, allowed));
      continue;
    }
    if (key == "name") {
      // Both characters have a meaning in paths: "/" separates objects and "#" comes before a
      // component type.
      const bool ok = value.is_string() && !value.get<std::string>().empty() &&
                      value.get<std::string>().find_first_of("/#") == std::string::npos;
      if (!ok) issue(path, key, "expected a name without \"/\" or \"#\", got " + JsonFile::describe(value));
    } else if (key == "active") {
      if (value.is_boolean())
        node.active = value.get<bool>();
      else
        issue(path, key, "expected true or false, got " + JsonFile::describe(value));
    } else if (key == "layer") {
      // The range is tested as long long before narrowing to int, so 4294967296 is refused instead
      // of wrapping to 0. A number written as 3.0 is not an integer here and is refused too.
      if (value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= 31) {
        node.layer = value.get<int>();
      } else if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (auto layer = DataLibrary::instance().layer(dataDir_, name, issues_))
          node.layer = *layer;
        else
          issue(path, key,
                "unknown layer \"" + name + "\"" +
                    nameHint(name, DataLibrary::instance().layerNames(dataDir_, issues_)));
      } else {
        issue(path, key, "expected a layer number 0..31 or a layer name, got " + JsonFile::describe(value));
      }
    } else if (key == "transform") {
      readTransform(node, value, path);
    }
  }
}

void ObjectExpander::readTransform(ObjectNode& node, const Json& v, const std::string& path) {
  if (!v.is_object()) {
    issue(path, "transform",
          "expected {\"position\", \"rotation\", \"scale\"}, got " + JsonFile::describe(v));
    return;
  }
  for (const auto& [key, value] : v.items()) {
    const std::string field = "transform." + key;
    // Caught per key, so a bad position does not keep the rotation and scale from being read.
    try {
      if (key == "position")
        node.position = FieldReader::vec3(value);
      else if (key == "rotation")
        node.rotation = FieldReader::rotation(value);
      else if (key == "scale")
        node.scale = value.is_number() ? glm::vec3(value.get<float>()) : FieldReader::vec3(value);
      else
        issue(path, field,
              "unknown key; a transform has position, rotation and scale" +
                  nameHint(key, {"position", "rotation", "scale"}));
    } catch (const std::invalid_argument& e) {
      issue(path, field, e.what());
    }
  }
}

// Adds to the components the node already has, so an instance naming a type that its template also
// has ends up with two. Whether the type exists is checked later, when ObjectBuilder creates the
// component.
void ObjectExpander::readComponents(ObjectNode& node, const Json& list, const std::string& path, int depth) {
  if (!list.is_array()) {
    issue(path, "components", "expected a list of components, got " + JsonFile::describe(list));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    const std::string where = "components[" + std::to_string(i) + "]";
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      issue(path, where, "expected {\"type\": \"<Class>\", <fields>}, got " + JsonFile::describe(c));
      continue;
    }
    ComponentNode comp;
    comp.type = c["type"].get<std::string>();
    comp.origin = DataOrigin{file_, path};
    for (const auto& [key, value] : c.items()) {
      if (key == "type") continue;
      // The values stay unread JSON here; each carries its origin, so a fault found when it is
      // applied can name this file and object.
      comp.fields.push_back(FieldValue{key, value, comp.origin, scopeUp(depth)});
    }
    node.components.push_back(std::move(comp));
  }
}

void ObjectExpander::readChildren(ObjectNode& node, const Json& list, const std::string& path, int depth) {
  if (!list.is_array()) {
    issue(path, "children", "expected a list of objects, got " + JsonFile::describe(list));
    return;
  }
  // A child that fails has already been reported, and its siblings are still read.
  for (const Json& child : list)
    if (auto made = expand(child, path, depth + 1)) node.children.push_back(std::move(made));
}

// Applies a map of overrides to the cloned tree. A key with "#" addresses a component's fields,
// one without addresses the object itself: "Panel/Title#Text" means the Text on Panel/Title,
// "Panel/Title" its name, active, layer and transform. Each entry is handled alone, so a faulty
// one does not stop the rest.
void ObjectExpander::applyOverrides(ObjectNode& root, const Json& overrides, const std::string& path,
                                    int depth) {
  if (!overrides.is_object()) {
    issue(path, "overrides",
          "expected {\"<path>#<Type>\": {<fields>}, ...}, got " + JsonFile::describe(overrides));
    return;
  }
  for (const auto& [key, value] : overrides.items()) {
    const std::string field = "overrides." + key;
    const std::size_t hash = key.find('#');
    // Without a "#" hash is npos, and substr then takes the whole key.
    const std::string objectPath = key.substr(0, hash);
    ObjectNode* target = root.find(objectPath);
    if (!target) {
      issue(path, field, "no object \"" + objectPath + "\" in the template to override");
      continue;
    }
    if (!value.is_object()) {
      issue(path, field, "expected an object of values, got " + JsonFile::describe(value));
      continue;
    }
    // An empty object path, as in "#Text", stands for the instance's root.
    const std::string targetPath = objectPath.empty() ? path : path + "/" + objectPath;
    if (hash == std::string::npos) {
      // Reported here because readObjectKeys() would accept "components" and "children" silently,
      // and nothing would then read them.
      for (const auto& [k, v] : value.items())
        if (!contains(kPropertyKeys, k))
          issue(targetPath, field + "." + k,
                "unknown key; an object override sets name, active, layer or transform (component fields go "
                "under \"" +
                    objectPath + "#<Type>\")");
      // Passes on only the keys an override may set, so the ones just reported are not reported
      // twice.
      Json props = Json::object();
      for (const auto& [k, v] : value.items())
        if (contains(kPropertyKeys, k)) props[k] = v;
      readObjectKeys(*target, props, targetPath, false);
      // readObjectKeys() has checked the name but not stored it.
      if (props.contains("name") && props["name"].is_string())
        target->name = props["name"].get<std::string>();
      continue;
    }
    const std::string type = key.substr(hash + 1);
    // Finds the first component with exactly this type name; a second one of the same type cannot
    // be reached by an override.
    auto comp = std::find_if(target->components.begin(), target->components.end(),
                             [&](const ComponentNode& c) { return c.type == type; });
    if (comp == target->components.end()) {
      issue(path, field,
            "no " + type + " on \"" + (objectPath.empty() ? "." : objectPath) + "\" in the template");
      continue;
    }
    // How many levels the target lies below the root of this template file: an instance at depth 1
    // with the path "Panel/Title" gives 1 + 2 = 3. In a file that is not a template it is -1.
    const int up = templateFile_ ? depth + steps(objectPath) : -1;
    // The origin names the overriding file, so a fault in the value points there and not to the
    // template.
    for (const auto& [k, v] : value.items()) comp->set(FieldValue{k, v, DataOrigin{file_, targetPath}, up});
  }
}

}  // namespace engine
