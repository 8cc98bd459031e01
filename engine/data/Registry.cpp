/*
 * Keeps the process-wide table of registered classes and answers lookups by name, by type and
 * along base chains. One vector owns the entries, while two maps index the same objects by plain
 * pointer. A base is stored as a type and looked up on every walk, so it may register after the
 * classes that name it; until then the chain simply ends there. Walks that carry an object pointer
 * convert it at each step, because a field's address is computed from the class that declares it.
 */
#include "engine/data/Registry.h"

#include <map>
#include <stdexcept>

#include "engine/core/TypeName.h"

namespace engine {
namespace {

struct Tables {
  // Held by pointer so that an entry keeps its address when the vector grows; the maps and the
  // builders refer to it.
  std::vector<std::unique_ptr<ClassInfo>> classes;
  // The transparent comparison lets a `string_view` be looked up without building a string.
  std::map<std::string, ClassInfo*, std::less<>> byName;
  std::map<std::type_index, ClassInfo*> byType;
};

Tables& tables() {
  // Built on first use, so a registration that runs during static initialisation finds the tables
  // ready.
  static Tables t;
  return t;
}

// Guards against a base chain that loops through a registration mistake.
constexpr int kMaxDepth = 32;

}  // namespace

ClassInfo& Registry::define(std::string name, std::type_index type, bool asset) {
  Tables& t = tables();
  auto named = t.byName.find(name);
  auto typed = t.byType.find(type);
  if (named != t.byName.end() || typed != t.byType.end()) {
    // Registering again is accepted only when name and type lead to the same entry. A known name
    // with a new type throws, and so does a known type under a new name.
    if (named == t.byName.end() || typed == t.byType.end() || named->second != typed->second)
      throw std::logic_error("\"" + name + "\" and " + typeName(type) +
                             " are already registered with another class or name");
    ClassInfo& info = *named->second;
    // Cleared in place rather than replaced, so pointers to the entry stay valid while its fields,
    // base and hooks start over.
    info = ClassInfo{};
    info.name = std::move(name);
    info.type = type;
    info.asset = asset;
    return info;
  }
  auto owned = std::make_unique<ClassInfo>();
  ClassInfo& info = *owned;
  info.name = std::move(name);
  info.type = type;
  info.asset = asset;
  // Reads `info.name` because `name` has already been moved from.
  t.byName.emplace(info.name, &info);
  t.byType.emplace(type, &info);
  t.classes.push_back(std::move(owned));
  return info;
}

// Records are left out of `byName`, so a record may share its name with a class or another record,
// and may change it when registered again. A type already held as a component or asset is refused.
ClassInfo& Registry::defineRecord(std::string name, std::type_index type) {
  Tables& t = tables();
  if (auto typed = t.byType.find(type); typed != t.byType.end()) {
    ClassInfo& info = *typed->second;
    if (!info.record)
      throw std::logic_error(typeName(type) + " is already registered as the class \"" + info.name + "\"");
    info = ClassInfo{};
    info.name = std::move(name);
    info.type = type;
    info.record = true;
    return info;
  }
  auto owned = std::make_unique<ClassInfo>();
  ClassInfo& info = *owned;
  info.name = std::move(name);
  info.type = type;
  info.record = true;
  t.byType.emplace(type, &info);
  t.classes.push_back(std::move(owned));
  return info;
}

const ClassInfo* Registry::find(std::string_view name) {
  Tables& t = tables();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

const ClassInfo* Registry::find(std::type_index type) {
  Tables& t = tables();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second;
}

const ClassInfo* Registry::baseOf(const ClassInfo& info) {
  return info.base ? find(*info.base) : nullptr;
}

std::vector<const ClassInfo*> Registry::all() {
  std::vector<const ClassInfo*> out;
  for (const auto& c : tables().classes) out.push_back(c.get());
  return out;
}

std::vector<std::string> Registry::classNames(bool assets) {
  std::vector<std::string> out;
  for (const auto& c : tables().classes)
    if (!c->record && c->asset == assets) out.push_back(c->name);
  return out;
}

const Field* Registry::findField(const ClassInfo& info, std::string_view name, void*& self) {
  const ClassInfo* c = &info;
  // With a limit of 32 the walk covers the class and at most 31 bases.
  for (int depth = 0; c && depth < kMaxDepth; ++depth) {
    for (const Field& f : c->fields)
      if (f.name == name) return &f;
    const ClassInfo* b = baseOf(*c);
    // Converted only after a class was searched in vain, so on a match `self` still belongs to the
    // declaring class. A null `self` stays null, which allows a lookup by name alone.
    if (b && self) self = c->toBase(self);
    c = b;
  }
  return nullptr;
}

void Registry::forEachField(const ClassInfo& info, void* self,
                            const std::function<void(const Field&, void*)>& visit) {
  // Collected from the class upwards, then read in reverse: for C derived from B derived from A,
  // the visits run A, B, C. `self` must be a real object, as it is converted without a null test.
  std::vector<std::pair<const ClassInfo*, void*>> chain;
  const ClassInfo* c = &info;
  for (int depth = 0; c && depth < kMaxDepth; ++depth) {
    chain.emplace_back(c, self);
    const ClassInfo* b = baseOf(*c);
    if (b) self = c->toBase(self);
    c = b;
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const Field& f : it->first->fields) visit(f, f.address(it->second));
}

// The class's own names come first, the opposite of `forEachField`; a name declared at two levels
// appears twice.
std::vector<std::string> Registry::fieldNames(const ClassInfo& info) {
  std::vector<std::string> out;
  const ClassInfo* c = &info;
  for (int depth = 0; c && depth < kMaxDepth; ++depth) {
    for (const Field& f : c->fields) out.push_back(f.name);
    c = baseOf(*c);
  }
  return out;
}

void* Registry::upcast(const ClassInfo& info, std::type_index to, void* self) {
  const ClassInfo* c = &info;
  for (int depth = 0; c && depth < kMaxDepth; ++depth) {
    // Compared before converting, so asking for the class itself returns `self` unchanged.
    if (c->type == to) return self;
    const ClassInfo* b = baseOf(*c);
    if (!b) return nullptr;
    self = c->toBase(self);
    c = b;
  }
  return nullptr;
}

std::string_view fieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      return "true or false";
    case FieldKind::Int:
      return "a whole number";
    case FieldKind::Float:
      return "a number";
    case FieldKind::String:
      return "a string";
    case FieldKind::Vec2:
      return "[x, y]";
    case FieldKind::Vec3:
      return "[x, y, z]";
    case FieldKind::Rotation:
      return "Euler degrees [x, y, z] or a quaternion {\"x\", \"y\", \"z\", \"w\"}";
    case FieldKind::Colour:
      return "a colour [r, g, b(, a)] or \"#rrggbb(aa)\"";
    case FieldKind::Enum:
      return "a name";
    case FieldKind::LayerMask:
      return "a list of layer numbers or names";
    case FieldKind::List:
      return "a list";
    case FieldKind::Map:
      return "an object {\"name\": value, ...}";
    case FieldKind::Record:
      return "an object of fields";
    case FieldKind::ObjectRef:
      return "an object path";
    case FieldKind::ComponentRef:
      return "a component path \"Object/Path#Type\"";
    case FieldKind::AssetRef:
      return "a data asset file";
    case FieldKind::TemplateRef:
      return "a template file";
    case FieldKind::SpriteRef:
      return "a sprite name";
    case FieldKind::MaterialRef:
      return "a material name";
    case FieldKind::MeshRef:
      return "a mesh name";
    case FieldKind::ClipRef:
      return "a sound file";
    case FieldKind::Binding:
      return "a binding {\"target\", \"operation\"(, \"arg\")} or {\"target\", \"setActive\"}";
  }
  // Reached only by a value outside the enum.
  return "a value";
}

}  // namespace engine
