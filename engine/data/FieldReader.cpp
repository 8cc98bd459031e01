/*
 * Turns JSON values into typed C++ fields, driven by the registered field tables. For each given
 * value, apply finds the field and hands its address to read, which switches on the field's kind
 * and calls itself for the parts of lists, maps and records. A fault is thrown from wherever it is
 * found, gathers the path to the faulty part on its way up, and becomes an issue in apply, which
 * then goes on with the next value. References are resolved while reading, through the scene for
 * objects and components and through DataLibrary for assets and templates, so the objects a value
 * names must exist by then. The rules in checkRules are a separate, later step.
 */
#include "engine/data/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/DataPath.h"
#include "engine/data/FileTemplate.h"
#include "engine/data/NameHint.h"

namespace engine {
namespace {

using Json = JsonFile::Json;

// One check for the whole process, shared by all readers and empty until setNameCheck fills it.
// Held in a function so that it is built on first use.
FieldReader::NameCheck& nameCheck() {
  static FieldReader::NameCheck check;
  return check;
}

// The fault is already listed under the file it is in (a data asset or template with faults of its own).
struct AlreadyReported {};

// Being noreturn, it lets a function that returns a value end in a call to it, as rotation and
// colour do.
[[noreturn]] void fail(const std::string& why) {
  throw std::invalid_argument(why);
}

// A fault inside a value: `path` goes on from the field's name to the part at fault ("[2].keys[4]",
// ".Shoot"), so the message names the entry a designer has to look at.
struct NestedFault : std::invalid_argument {
  // The reason alone goes to what(); the path stays apart so that apply can append it to the
  // issue's field.
  NestedFault(std::string where, const std::string& why)
      : std::invalid_argument(why), path(std::move(where)) {}
  std::string path;
};

// Runs `read` for the part of a value at `step`, putting the step in front of the path of any fault.
template <class Read>
void within(const std::string& step, Read&& read) {
  // NestedFault is itself an invalid_argument, so it has to be caught first, or the path gathered
  // so far would be lost. Steps are added from the inside out: "[4]", then ".keys[4]", then
  // "[2].keys[4]". AlreadyReported is neither type and passes through untouched.
  try {
    read();
  } catch (const NestedFault& e) {
    throw NestedFault(step + e.path, e.what());
  } catch (const std::invalid_argument& e) {
    throw NestedFault(step, e.what());
  }
}

std::string expected(std::string_view what, const Json& v) {
  return "expected " + std::string(what) + ", got " + JsonFile::describe(v);
}

float number(const Json& v, std::string_view what) {
  if (!v.is_number()) fail(expected(what, v));
  // A double beyond a float's range would turn into infinity.
  const double d = v.get<double>();
  // 1e39, for example, is a finite double but lies above the largest float, about 3.4e38, and is
  // refused.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    fail(expected(std::string(what) + " within a float's range", v));
  return static_cast<float>(d);
}

// Judges the value and not its spelling: 3 and 3.0 both give 3, while 3.5 is refused. A double
// holds every int exactly, so the range test is exact and must come before the cast, which is
// undefined outside int's range.
int whole(const Json& v, std::string_view what) {
  double d = 0.0;
  if (v.is_number_unsigned())
    d = static_cast<double>(v.get<unsigned long long>());
  else if (v.is_number())
    d = v.get<double>();
  else
    fail(expected(what, v));
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    fail(expected(what, v));
  return static_cast<int>(d);
}

// Falls back to the C++ type's short name, since a field may target an interface that is not
// registered.
std::string className(std::type_index type) {
  const ClassInfo* info = Registry::find(type);
  return info ? info->name : shortTypeName(type);
}

// Picks the wording for a missing required field. Sprites, materials, meshes and clips do not
// count as references here, because their fields store just a name.
bool isReference(FieldKind k) {
  return k == FieldKind::ObjectRef || k == FieldKind::ComponentRef || k == FieldKind::AssetRef ||
         k == FieldKind::TemplateRef;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether a component on the template's root is of the class (or derives from it, as far as registered).
bool rootCarries(const ObjectNode& root, std::type_index type) {
  if (!Registry::find(type)) return true;  // an unregistered interface cannot be checked before building
  for (const ComponentNode& c : root.components) {
    for (const ClassInfo* info = Registry::find(c.type); info; info = Registry::baseOf(*info))
      if (info->type == type) return true;
  }
  return false;
}

// "TestPointer.target on Tank/Turret" for the first required field a template leaves unset, else "".
std::string firstMissingRequired(const ObjectNode& node) {
  // Depth first: a node's own components come before its children, and the search stops at the
  // first gap.
  for (const ComponentNode& c : node.components) {
    const ClassInfo* info = Registry::find(c.type);
    if (!info) continue;
    // Required fields of base classes count too, so the whole chain is walked; the message still
    // names the component's own class.
    for (const ClassInfo* k = info; k; k = Registry::baseOf(*k)) {
      for (const Field& f : k->fields) {
        if (!f.required) continue;
        // A field written as null counts as unset, just as it does in apply.
        const auto given = std::find_if(c.fields.begin(), c.fields.end(), [&](const FieldValue& v) {
          return v.name == f.name && !v.value.is_null();
        });
        if (given == c.fields.end()) return info->name + "." + f.name + " on " + c.origin.object;
      }
    }
  }
  for (const auto& child : node.children)
    if (std::string gap = firstMissingRequired(*child); !gap.empty()) return gap;
  return "";
}

struct SplitPath {
  std::string object;
  std::string type;
  // Tells "Tank#", which has an empty type, from "Tank", which has none.
  bool typed = false;
};

// Cuts at the first '#': "Tank/Turret#Gun" gives the object "Tank/Turret" and the type "Gun", and
// "#Gun" gives an empty object path.
SplitPath splitPath(const std::string& path) {
  const std::size_t hash = path.find('#');
  if (hash == std::string::npos) return {path, "", false};
  return {path.substr(0, hash), path.substr(hash + 1), true};
}

// Converts a binding's argument to the type the operation declares. A missing or null argument
// becomes that type's zero value (false, 0, 0.0 or an empty string); only an operation without an
// argument refuses to be given one.
OperationArg bindingArg(const Operations::Operation& op, const Json* arg) {
  const bool given = arg && !arg->is_null();
  switch (op.arg) {
    case ArgKind::None:
      if (given) fail("\"" + op.name + "\" takes no argument, got " + JsonFile::describe(*arg));
      return {};
    case ArgKind::Bool:
      if (!given) return false;
      if (!arg->is_boolean())
        fail("\"" + op.name + "\" takes true or false, got " + JsonFile::describe(*arg));
      return arg->get<bool>();
    case ArgKind::Int:
      return given ? whole(*arg, "a whole number for \"" + op.name + "\"") : 0;
    case ArgKind::Float:
      return given ? number(*arg, "a number for \"" + op.name + "\"") : 0.0f;
    case ArgKind::String:
      if (!given) return std::string();
      if (!arg->is_string()) fail("\"" + op.name + "\" takes a string, got " + JsonFile::describe(*arg));
      return arg->get<std::string>();
  }
  return {};
}

}  // namespace

// The reader keeps a reference to the issue list and a bare pointer to the scene, so both must
// outlive it.
FieldReader::FieldReader(std::string dataDir, IssueList& issues, Scene* scene)
    : dataDir_(std::move(dataDir)), issues_(issues), scene_(scene) {}

bool FieldReader::apply(const ClassInfo& info, void* self, const std::vector<FieldValue>& values,
                        GameObject* owner, const DataOrigin& where, bool checkRequired) {
  std::set<std::string> given;
  // Compared with the size at the end. Faults that DataLibrary adds to the same list during a
  // lookup therefore also make the result false.
  const std::size_t faultsBefore = issues_.size();
  for (const FieldValue& fv : values) {
    DataIssue issue{fv.origin.file, fv.origin.object, info.name + "." + fv.name, ""};
    // Starts from self again for each value, because the address below is worked out from what the
    // lookup leaves here.
    void* at = self;
    const Field* f = Registry::findField(info, fv.name, at);
    if (!f) {
      issue.message =
          "unknown field \"" + fv.name + "\" on " + info.name + nameHint(fv.name, Registry::fieldNames(info));
      issues_.add(std::move(issue));
      continue;
    }
    // Noted before the value is judged, so a field that is null or faulty is reported once here
    // and not again as missing by the pass below.
    given.insert(fv.name);
    if (f->required && fv.value.is_null()) {
      issue.message = isReference(f->type->kind) ? "missing required reference" : "missing required value";
      issues_.add(std::move(issue));
      continue;
    }
    // A fault ends only this value. AlreadyReported adds no issue, because the asset's or
    // template's own faults are in the list by then.
    try {
      read(*f->type, f->address(at), fv.value, Context{&fv, owner});
    } catch (const std::invalid_argument& e) {
      // The reader's message quotes the value.
      if (const auto* nested = dynamic_cast<const NestedFault*>(&e); nested && !f->secret)
        issue.field += nested->path;
      // For a secret, the message gives the expected kind in place of the reason, which would
      // quote the value. The nested path is withheld above as well, since it can contain map keys
      // taken from the value.
      issue.message = f->secret ? "expected " + std::string(fieldKindName(f->type->kind)) +
                                      " (a secret: its value is not shown)"
                                : e.what();
      issues_.add(std::move(issue));
    } catch (const AlreadyReported&) {
    }
  }
  if (checkRequired)
    Registry::forEachField(info, self, [&](const Field& f, void*) {
      if (!f.required || given.count(f.name)) return;
      // A field that was never written has no origin of its own, so the issue points at the
      // component through `where`.
      issues_.add(
          DataIssue{where.file, where.object, info.name + "." + f.name,
                    isReference(f.type->kind) ? "missing required reference" : "missing required value"});
    });
  return issues_.size() == faultsBefore;
}

// An empty function switches the check off, since read tests it before calling.
void FieldReader::setNameCheck(NameCheck check) {
  nameCheck() = std::move(check);
}

// Runs the rules of the class and then of each base. Every check receives the object as its own
// class, hence the upcast, and its issues carry the name of the class that declares the rule.
void FieldReader::checkRules(const ClassInfo& info, const void* self, const DataOrigin& where) {
  for (const ClassInfo* c = &info; c; c = Registry::baseOf(*c)) {
    if (!c->check) continue;
    const void* at = Registry::upcast(info, c->type, const_cast<void*>(self));
    for (const auto& [field, message] : c->check(at))
      issues_.add(DataIssue{where.file, where.object, c->name + "." + field, message});
  }
}

// Writes one value to `at`, which must point to storage of the type that type.kind stands for: the
// casts below are unchecked. `ctx` is passed down unchanged, so a reference deep inside a list or
// record resolves from the same place as one directly in the field.
void FieldReader::read(const FieldType& type, void* at, const Json& v, const Context& ctx) {
  const std::string_view kind = fieldKindName(type.kind);
  switch (type.kind) {
    case FieldKind::Bool:
      if (!v.is_boolean()) fail(expected(kind, v));
      *static_cast<bool*>(at) = v.get<bool>();
      return;
    case FieldKind::Int:
      *static_cast<int*>(at) = whole(v, kind);
      return;
    case FieldKind::Float:
      *static_cast<float*>(at) = number(v, kind);
      return;
    case FieldKind::String:
      if (!v.is_string()) fail(expected(kind, v));
      *static_cast<std::string*>(at) = v.get<std::string>();
      return;
    case FieldKind::Vec2:
      if (!v.is_array() || v.size() != 2) fail(expected(kind, v));
      *static_cast<glm::vec2*>(at) = glm::vec2(number(v[0], kind), number(v[1], kind));
      return;
    case FieldKind::Vec3:
      *static_cast<glm::vec3*>(at) = vec3(v);
      return;
    case FieldKind::Rotation:
      *static_cast<glm::quat*>(at) = rotation(v);
      return;
    case FieldKind::Colour:
      *static_cast<Color*>(at) = colour(v);
      return;
    case FieldKind::Enum: {
      std::vector<std::string> names;
      // Names are collected while searching, so when no entry matches, the list for the message is
      // already complete. The match is exact, including case.
      for (const auto& [name, value] : type.enumValues) {
        if (v.is_string() && v.get<std::string>() == name) {
          type.setEnum(at, value);
          return;
        }
        names.push_back(name);
      }
      std::string list;
      for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
      fail(expected("one of " + list, v) + (v.is_string() ? nameHint(v.get<std::string>(), names) : ""));
    }
    case FieldKind::LayerMask:
      *static_cast<LayerMask*>(at) = layerMask(v);
      return;
    case FieldKind::List: {
      if (!v.is_array()) fail(expected(kind, v));
      // Fresh entries: a record reads only the fields the data gives.
      type.resize(at, 0);
      type.resize(at, v.size());
      for (std::size_t i = 0; i < v.size(); ++i)
        within("[" + std::to_string(i) + "]", [&] { read(*type.element, type.at(at, i), v[i], ctx); });
      return;
    }
    case FieldKind::Map: {
      if (!v.is_object()) fail(expected(kind, v));
      type.resize(at, 0);
      // Emptied first for the same reason as a list. Entry i then takes its key and value from the
      // i-th item, so the counter has to advance with the loop.
      type.resize(at, v.size());
      std::size_t i = 0;
      for (const auto& item : v.items()) {
        // A structured binding cannot be captured by clang 14 (the fuzz build).
        const Json& value = item.value();
        *type.key(at, i) = item.key();
        within("." + item.key(), [&] { read(*type.element, type.at(at, i), value, ctx); });
        ++i;
      }
      return;
    }
    case FieldKind::Record:
      readRecord(type, at, v, ctx);
      return;
    case FieldKind::ObjectRef: {
      auto& ref = *static_cast<Ref<GameObject>*>(at);
      if (v.is_null()) {
        ref = nullptr;
        return;
      }
      if (!v.is_string()) fail(expected(kind, v));
      const std::string path = v.get<std::string>();
      // A '#' would otherwise be searched for as part of an object's name.
      if (splitPath(path).typed) fail("\"" + path + "\" names a component; this field takes an object path");
      ref = Ref<GameObject>(findObject(path, ctx));
      return;
    }
    // Takes two forms. "Tank#Gun" fetches the component of that class, which must then fit the
    // field; plain "Tank" takes the first component on the object that fits.
    case FieldKind::ComponentRef: {
      if (v.is_null()) {
        type.setComponent(at, nullptr);
        return;
      }
      if (!v.is_string()) fail(expected(kind, v));
      const std::string path = v.get<std::string>();
      const SplitPath split = splitPath(path);
      if (split.typed) {
        Component* c = findComponent(path, ctx);
        // setComponent both tests and stores: false means the component is not of the field's
        // target type.
        if (!type.setComponent(at, c))
          fail("\"" + path + "\" is a " + className(typeid(*c)) + ", not a " + className(type.target));
        return;
      }
      GameObject* o = findObject(path, ctx);
      // The order of the object's components decides when several would fit.
      for (const auto& c : o->components())
        if (type.setComponent(at, c.get())) return;
      fail("\"" + path + "\" has no " + className(type.target));
    }
    case FieldKind::AssetRef: {
      if (v.is_null()) {
        type.setAsset(at, nullptr);
        return;
      }
      if (!v.is_string()) fail(expected(kind, v));
      // Normalised before the lookup, so "./a.json" and "a.json" ask the library for the same
      // path. A bad path throws here and is reported at this field.
      const std::string path = DataPath::normalize(v.get<std::string>());
      DataLibrary::Asset asset = DataLibrary::instance().asset(dataDir_, path, issues_);
      // An empty asset means that its file has faults, which the library has just added to
      // issues_; a second issue here would only repeat them.
      if (!asset.object) throw AlreadyReported{};
      // The converted pointer is the one to store, because a base class may lie at another address
      // inside the object. Null means the asset is of an unrelated class.
      void* typed = Registry::upcast(*asset.info, type.target, asset.object);
      if (!typed) fail("\"" + path + "\" is a " + asset.info->name + ", not a " + className(type.target));
      type.setAsset(at, typed);
      return;
    }
    case FieldKind::TemplateRef: {
      TemplateRef& ref = *type.asTemplate(at);
      if (v.is_null()) {
        ref = TemplateRef();
        return;
      }
      if (!v.is_string()) fail(expected(kind, v));
      const std::string path = DataPath::normalize(v.get<std::string>());
      std::vector<std::string> none;
      auto source = DataLibrary::instance().objectTemplate(dataDir_, path, issues_, none);
      if (!source) throw AlreadyReported{};
      // A target of void accepts any template; otherwise the root must carry the component that
      // the field asks for.
      if (type.target != typeid(void) && !rootCarries(source->root(), type.target))
        fail("the root of \"" + path + "\" has no " + className(type.target));
      // Copies made from a reference take no overrides, so the template itself must fill them.
      if (const std::string gap = firstMissingRequired(source->root()); !gap.empty())
        fail("\"" + path + "\" leaves the required " + gap +
             " empty (copies made from a reference take no overrides)");
      // Assigned last, so a refused template leaves the field as it was.
      ref = TemplateRef(path, source);
      return;
    }
    case FieldKind::SpriteRef:
    case FieldKind::MaterialRef:
    case FieldKind::MeshRef:
    case FieldKind::ClipRef: {
      // Null and "" both store an empty name, which is not checked. Other names are judged only
      // while a check is set; without one they are stored as written.
      std::string name;
      if (!v.is_null()) {
        if (!v.is_string()) fail(expected(kind, v));
        name = v.get<std::string>();
      }
      if (!name.empty())
        if (const NameCheck& check = nameCheck(); check)
          if (const std::string why = check(type.kind, name); !why.empty()) fail(why);
      if (type.kind == FieldKind::SpriteRef)
        static_cast<SpriteRef*>(at)->name = name;
      else if (type.kind == FieldKind::MaterialRef)
        static_cast<MaterialRef*>(at)->name = name;
      else if (type.kind == FieldKind::MeshRef)
        static_cast<MeshRef*>(at)->name = name;
      else
        static_cast<ClipRef*>(at)->name = name;
      return;
    }
    case FieldKind::Binding:
      readBinding(*static_cast<Binding*>(at), v, ctx);
      return;
  }
}

// Accepts up to three shapes. An object sets fields by name; an array sets them by position if the
// record allows it, so with fields x and y, [1, 2] gives x = 1 and y = 2; anything else goes whole
// to the shorthand field, if there is one. An object is never taken as shorthand, but an array is
// when the record has no list form.
void FieldReader::readRecord(const FieldType& type, void* at, const Json& v, const Context& ctx) {
  const ClassInfo* info = Registry::find(type.target);
  if (!info || !info->record) fail(className(type.target) + " is not registered as a record");
  std::vector<std::string> names = Registry::fieldNames(*info);
  std::string shape;
  // Builds the form shown in messages, such as {"x", "y"} or [x, y].
  for (const std::string& n : names) shape += (shape.empty() ? "\"" : ", \"") + n + "\"";
  shape = "{" + shape + "}";
  if (info->asList) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    shape += " or [" + list + "]";
  }

  std::set<std::string> given;
  auto readField = [&](const std::string& name, const Json& value, const std::string& step) {
    // A fresh copy for each field, as in apply, so one lookup cannot shift the address used by the
    // next.
    void* self = at;
    const Field* f = Registry::findField(*info, name, self);
    within(step, [&] {
      if (!f) fail("unknown field \"" + name + "\" in " + shape + nameHint(name, names));
      if (f->required && value.is_null())
        fail(isReference(f->type->kind) ? "missing required reference" : "missing required value");
      read(*f->type, f->address(self), value, ctx);
    });
    // Reached only after a clean read: unlike in apply, a fault leaves the whole record at once.
    given.insert(name);
  };
  if (v.is_object()) {
    for (const auto& [name, value] : v.items()) readField(name, value, "." + name);
  } else if (v.is_array() && info->asList) {
    // A shorter array is fine; the fields it leaves out keep their values unless they are
    // required.
    if (v.size() > names.size()) fail(expected(shape, v));
    for (std::size_t i = 0; i < v.size(); ++i) readField(names[i], v[i], "." + names[i]);
  } else if (!info->shorthand.empty()) {
    // No step is added, because the data itself does not name the field.
    readField(info->shorthand, v, "");
  } else {
    fail(expected(shape, v));
  }
  // Catches required fields that none of the shapes supplied. The first one found throws, so a
  // record reports one gap at a time.
  Registry::forEachField(*info, at, [&](const Field& f, void*) {
    if (!f.required || given.count(f.name)) return;
    within("." + f.name, [&] {
      fail(isReference(f.type->kind) ? "missing required reference" : "missing required value");
    });
  });
}

// Accepts null, one binding object or an array of them. Clearing first makes the new value replace
// earlier bindings, and null leaves none.
void FieldReader::readBinding(Binding& binding, const Json& v, const Context& ctx) {
  binding.clear();
  if (v.is_null()) return;
  const bool many = v.is_array();
  if (!many && !v.is_object()) fail(expected(fieldKindName(FieldKind::Binding), v));
  const std::size_t count = many ? v.size() : 1;
  for (std::size_t i = 0; i < count; ++i) {
    const Json& item = many ? v[i] : v;
    // The index goes into the path only for an array, since a single object has no position to
    // name.
    within(many ? "[" + std::to_string(i) + "]" : "", [&] {
      if (!item.is_object()) fail(expected(fieldKindName(FieldKind::Binding), item));
      for (const auto& [key, value] : item.items()) {
        if (key != "target" && key != "operation" && key != "arg" && key != "setActive")
          fail("unknown key \"" + key + "\"; a binding has target, operation, arg or setActive" +
               nameHint(key, {"target", "operation", "arg", "setActive"}));
      }
      if (!item.contains("target") || !item["target"].is_string())
        fail("a binding needs \"target\": an object or component path");
      const std::string target = item["target"].get<std::string>();
      const bool call = item.contains("operation");
      // Equal means that both keys are present or neither is; exactly one is wanted.
      if (call == item.contains("setActive")) fail("a binding has either \"operation\" or \"setActive\"");
      if (!call) {
        if (!item["setActive"].is_boolean())
          fail(expected("true or false for \"setActive\"", item["setActive"]));
        if (item.contains("arg")) fail("\"arg\" goes with \"operation\"");
        if (splitPath(target).typed)
          fail("\"" + target + "\" names a component; setActive takes an object path");
        binding.setActive(*findObject(target, ctx), item["setActive"].get<bool>());
        // Leaves the lambda only, so the loop goes on with the next entry.
        return;
      }
      if (!item["operation"].is_string()) fail(expected("an operation name", item["operation"]));
      const std::string name = item["operation"].get<std::string>();
      const Json* arg = item.contains("arg") ? &item["arg"] : nullptr;
      if (splitPath(target).typed) {
        Component* c = findComponent(target, ctx);
        // Looked up by the component's actual class, not by the type written in the path.
        const Operations::Operation* op = Operations::find(typeid(*c), name);
        if (!op)
          fail("unknown bindable operation \"" + name + "\" on " + className(typeid(*c)) +
               nameHint(name, Operations::names(typeid(*c))));
        binding.call(*c, name, bindingArg(*op, arg));
        return;
      }
      GameObject* o = findObject(target, ctx);
      std::vector<std::string> offered;
      bool bound = false;
      // Without a '#', the first component offering the operation gets the call, and later ones
      // are not asked. The names offered by those passed over are kept for the hint.
      for (const auto& c : o->components()) {
        if (const Operations::Operation* op = Operations::find(typeid(*c), name)) {
          binding.call(*c, name, bindingArg(*op, arg));
          bound = true;
          break;
        }
        for (std::string& n : Operations::names(typeid(*c))) offered.push_back(std::move(n));
      }
      if (!bound)
        fail("unknown bindable operation \"" + name + "\": no component on \"" + target + "\" offers it" +
             nameHint(name, offered));
    });
  }
}

// Finds the object that template paths start from by climbing scopeUp parents from the owner: 0 is
// the owner itself, and 2 from Tank/Turret/Barrel is Tank. Null means the path is looked up in the
// whole scene. A climb past the topmost object stops there.
GameObject* FieldReader::scopeRoot(const Context& ctx) const {
  if (ctx.source->scopeUp < 0 || !ctx.owner) return nullptr;
  GameObject* o = ctx.owner;
  for (int i = 0; i < ctx.source->scopeUp; ++i) {
    Transform* parent = o->transform().parent();
    if (!parent) break;
    o = &parent->gameObject();
  }
  return o;
}

// Never returns null: a path that leads nowhere throws, so callers use the result directly.
GameObject* FieldReader::findObject(const std::string& path, const Context& ctx) const {
  if (!scene_) fail("a data asset cannot reference scene objects (\"" + path + "\")");
  GameObject* root = scopeRoot(ctx);
  if (!root) {
    if (path.empty()) fail("an empty object path");
    GameObject* o = scene_->find(path);
    if (!o) fail("no object at \"" + path + "\"");
    return o;
  }
  // Inside a template, an empty path or "." means the root itself, which is why "#Gun" works
  // there; in a scene an empty path is refused.
  if (path.empty() || path == ".") return root;
  Transform* t = root->transform().find(path);
  if (!t) fail("no object \"" + path + "\" inside the template (paths in a template start below its root)");
  return &t->gameObject();
}

// Expects a path with a '#', which callers test first. The type is checked before the object, so a
// misspelt class is reported even if the object is missing too.
Component* FieldReader::findComponent(const std::string& path, const Context& ctx) const {
  const SplitPath split = splitPath(path);
  const ClassInfo* info = Registry::find(split.type);
  if (!info || info->asset) {
    fail("unknown component type \"" + split.type + "\" in \"" + path + "\"" +
         nameHint(split.type, Registry::classNames(false)));
  }
  GameObject* o = findObject(split.object, ctx);
  for (const auto& c : o->components())
    if (info->isInstance(*c)) return c.get();
  fail("\"" + (split.object.empty() ? std::string(".") : split.object) + "\" has no " + info->name);
}

// Names and numbers may be mixed in one array, as in ["Default", 5].
LayerMask FieldReader::layerMask(const Json& v) {
  if (!v.is_array()) fail(expected(fieldKindName(FieldKind::LayerMask), v));
  LayerMask mask;
  for (const Json& item : v) {
    int layer = -1;
    if (item.is_string()) {
      const std::string name = item.get<std::string>();
      auto found = DataLibrary::instance().layer(dataDir_, name, issues_);
      if (!found)
        fail("unknown layer \"" + name + "\"" +
             nameHint(name, DataLibrary::instance().layerNames(dataDir_, issues_)));
      layer = *found;
    } else {
      layer = whole(item, "a layer number 0..31 or a layer name");
    }
    // Applies to looked-up names as well as to written numbers, so nothing outside 32 bits reaches
    // the mask.
    if (layer < 0 || layer > 31) fail("layer " + std::to_string(layer) + " is outside 0..31");
    mask = mask.with(layer);
  }
  return mask;
}

glm::vec3 FieldReader::vec3(const Json& v) {
  const std::string_view kind = fieldKindName(FieldKind::Vec3);
  if (!v.is_array() || v.size() != 3) fail(expected(kind, v));
  return {number(v[0], kind), number(v[1], kind), number(v[2], kind)};
}

// Reads either three Euler angles or an object with exactly the keys x, y, z and w. The size test
// together with the four lookups rules out extra keys.
glm::quat FieldReader::rotation(const Json& v) {
  const std::string_view kind = fieldKindName(FieldKind::Rotation);
  if (v.is_array() && v.size() == 3)
    return Transform::quatFromEuler({number(v[0], kind), number(v[1], kind), number(v[2], kind)});
  if (v.is_object() && v.size() == 4 && v.contains("x") && v.contains("y") && v.contains("z") &&
      v.contains("w")) {
    // The glm constructor takes w first, unlike the usual x, y, z, w order.
    const glm::quat q(number(v["w"], kind), number(v["x"], kind), number(v["y"], kind), number(v["z"], kind));
    // Tested before normalising, which would divide by the length. Other lengths are fine: x, y, z
    // of 0 with w of 2 becomes w = 1.
    if (glm::length(q) < 1e-6f) fail("a quaternion of length zero is no rotation");
    return glm::normalize(q);
  }
  fail(expected(kind, v));
}

// Takes three or four numbers, or a hex string with six or eight digits; alpha is 1 when left out.
// Numbers in an array are not clamped, so 1.5 stays 1.5.
Color FieldReader::colour(const Json& v) {
  const std::string_view kind = fieldKindName(FieldKind::Colour);
  if (v.is_array() && (v.size() == 3 || v.size() == 4))
    return Color(number(v[0], kind), number(v[1], kind), number(v[2], kind),
                 v.size() == 4 ? number(v[3], kind) : 1.0f);
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (s.size() == 7 || s.size() == 9) {
      float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
      bool ok = s[0] == '#';
      // Reads pairs of digits at 1, 3, 5 and, with nine characters, 7, into parts 0 to 3.
      // "#FF8000" gives 1.0, 128/255 (about 0.502) and 0.0, and alpha keeps its 1.0.
      for (std::size_t i = 1; ok && i + 1 < s.size(); i += 2) {
        const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        ok = hi >= 0 && lo >= 0;
        // With a bad digit the number stored here is meaningless, but ok is false by then, so the
        // parts go unused and the value is refused below.
        parts[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) return Color(parts[0], parts[1], parts[2], parts[3]);
    }
  }
  fail(expected(kind, v));
}

}  // namespace engine
