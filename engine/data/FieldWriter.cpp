/*
 * Turns live engine state into ordered JSON without changing it. object() walks down the transform
 * tree and passes each component to component(), which finds the class's field table and merges in
 * what fields() returns. fields() calls value() for each field, and value() calls itself, or
 * fields() again, for lists, maps and records. References to objects, components and assets end as
 * a path or null and are not followed, so objects that refer to each other cannot make the walk
 * loop.
 */
#include "engine/data/FieldWriter.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/data/DataLibrary.h"

namespace engine {
namespace {

using Json = JsonFile::Json;

Json vec(const glm::vec3& v) {
  return Json::array({v.x, v.y, v.z});
}

// Tries each alternative in turn; an argument that holds none of them comes out as null.
Json argJson(const OperationArg& arg) {
  if (const bool* b = std::get_if<bool>(&arg)) return *b;
  if (const int* i = std::get_if<int>(&arg)) return *i;
  if (const float* f = std::get_if<float>(&arg)) return *f;
  if (const std::string* s = std::get_if<std::string>(&arg)) return *s;
  return nullptr;
}

// typeid on the reference gives the object's real class, not Component. A class without a table
// still gets a readable name from its C++ type.
std::string className(const Component& c) {
  const ClassInfo* info = Registry::find(typeid(c));
  return info ? info->name : shortTypeName(typeid(c));
}

}  // namespace

// Two components of the same class on one object get the same path, since nothing here numbers
// them.
std::string FieldWriter::path(const Component& component) {
  return component.gameObject().path() + "#" + className(component);
}

Json FieldWriter::value(const FieldType& type, const void* at) {
  switch (type.kind) {
    case FieldKind::Bool:
      return *static_cast<const bool*>(at);
    case FieldKind::Int:
      return *static_cast<const int*>(at);
    case FieldKind::Float:
      return *static_cast<const float*>(at);
    case FieldKind::String:
      return *static_cast<const std::string*>(at);
    case FieldKind::Vec2: {
      const auto& v = *static_cast<const glm::vec2*>(at);
      return Json::array({v.x, v.y});
    }
    case FieldKind::Vec3:
      return vec(*static_cast<const glm::vec3*>(at));
    case FieldKind::Rotation:
      // Written as three Euler angles instead of the four quaternion parts.
      return vec(Transform::eulerFromQuat(*static_cast<const glm::quat*>(at)));
    case FieldKind::Colour: {
      const auto& c = *static_cast<const Color*>(at);
      return Json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Enum: {
      // Widened to long long so that enums of different sizes compare alike. If two names share a
      // value the first one listed wins, and a value with no name is written as its number.
      const long long v = type.getEnum(at);
      for (const auto& [name, value] : type.enumValues)
        if (value == v) return name;
      return v;
    }
    case FieldKind::LayerMask: {
      Json out = Json::array();
      // Written as the list of layers it contains: a mask with layers 0 and 3 gives [0,3], an
      // empty one gives [].
      const LayerMask mask = *static_cast<const LayerMask*>(at);
      for (int layer = 0; layer < 32; ++layer)
        if (mask.contains(layer)) out.push_back(layer);
      return out;
    }
    case FieldKind::List: {
      Json out = Json::array();
      // The element accessor takes a non-const pointer; the list is only read through it.
      void* list = const_cast<void*>(at);
      for (std::size_t i = 0; i < type.size(at); ++i) out.push_back(value(*type.element, type.at(list, i)));
      return out;
    }
    case FieldKind::Map: {
      Json out = Json::object();
      void* map = const_cast<void*>(at);
      for (std::size_t i = 0; i < type.size(at); ++i)
        out[*type.key(map, i)] = value(*type.element, type.at(map, i));
      return out;
    }
    case FieldKind::Record: {
      const ClassInfo* info = Registry::find(type.target);
      // A record whose class is not registered has no fields to walk, so it becomes null.
      if (!info) return nullptr;
      Json out = fields(*info, at);
      // The names are dropped and only position tells the values apart. That works because ordered
      // JSON keeps the order in which fields() added them.
      if (!info->asList) return out;
      // As the data writes such records: [0.3, [0, 1, 0]].
      Json list = Json::array();
      for (auto& [name, v] : out.items()) list.push_back(std::move(v));
      return list;
    }
    case FieldKind::ObjectRef: {
      const GameObject* o = static_cast<const Ref<GameObject>*>(at)->get();
      return o ? Json(o->path()) : Json(nullptr);
    }
    case FieldKind::ComponentRef: {
      const Component* c = type.getComponent(at);
      return c ? Json(path(*c)) : Json(nullptr);
    }
    case FieldKind::AssetRef: {
      const void* asset = type.getAsset(at);
      if (!asset) return nullptr;
      const std::string file = DataLibrary::instance().assetPath(asset);
      // An asset built in code has no path; the marker keeps it distinct from an unset reference,
      // which is null.
      return file.empty() ? Json("(not from a file)") : Json(file);
    }
    case FieldKind::TemplateRef: {
      const TemplateRef& ref = *type.asTemplate(const_cast<void*>(at));
      return ref ? Json(ref.path()) : Json(nullptr);
    }
    case FieldKind::SpriteRef:
      return static_cast<const SpriteRef*>(at)->name;
    case FieldKind::MaterialRef:
      return static_cast<const MaterialRef*>(at)->name;
    case FieldKind::MeshRef:
      return static_cast<const MeshRef*>(at)->name;
    case FieldKind::ClipRef:
      return static_cast<const ClipRef*>(at)->name;
    case FieldKind::Binding: {
      Json out = Json::array();
      for (const Binding::Action& a : static_cast<const Binding*>(at)->actions()) {
        Json item = Json::object();
        // An action either calls a named operation on a component or switches an object on or off;
        // an empty operation name marks the second kind.
        if (!a.operation.empty()) {
          const Component* c = a.target.get();
          item["target"] = c ? Json(path(*c)) : Json(nullptr);
          item["operation"] = a.operation;
          // The key is left out when there is no argument, so a reader can tell that from an
          // argument that has a value.
          if (!std::holds_alternative<std::monostate>(a.arg)) item["arg"] = argJson(a.arg);
        } else {
          const GameObject* o = a.object.get();
          item["target"] = o ? Json(o->path()) : Json(nullptr);
          item["setActive"] = a.active;
        }
        out.push_back(std::move(item));
      }
      return out;
    }
  }
  // Reached only by a kind that no case above handles.
  return nullptr;
}

Json FieldWriter::fields(const ClassInfo& info, const void* self) {
  Json out = Json::object();
  // The secret flag is tested before value() is called, so a secret never enters the JSON. Records
  // inside lists and maps come back through here too, so their secret fields are replaced as well.
  Registry::forEachField(info, const_cast<void*>(self), [&](const Field& f, void* at) {
    out[f.name] = f.secret ? Json("<redacted>") : value(*f.type, at);
  });
  return out;
}

Json FieldWriter::component(const Component& component) {
  Json out = Json::object();
  out["type"] = className(component);
  if (const ClassInfo* info = Registry::find(typeid(component))) {
    Component& c = const_cast<Component&>(component);
    // Kept in a named variable because items() only refers to the JSON; looping over the items of
    // a temporary would leave them dangling.
    const Json values = fields(*info, info->self(c));
    for (const auto& [k, v] : values.items()) out[k] = v;
  }
  return out;
}

Json FieldWriter::object(const GameObject& object) {
  Json out = Json::object();
  out["name"] = object.name();
  out["active"] = object.activeSelf();
  out["layer"] = object.layer();
  const Transform& t = object.transform();
  // These are local values, relative to the parent, as object nodes also hold them.
  out["transform"] = Json::object({{"position", vec(t.localPosition())},
                                   {"rotation", vec(t.localEulerAngles())},
                                   {"scale", vec(t.localScale())}});
  Json components = Json::array();
  // The transform is itself a component, but it already has its own key above.
  for (const auto& c : object.components())
    if (!dynamic_cast<const Transform*>(c.get())) components.push_back(component(*c));
  out["components"] = std::move(components);
  Json children = Json::array();
  // The class name is needed because the parameter `object` hides the method of the same name.
  for (const Transform* child : t.children()) children.push_back(FieldWriter::object(child->gameObject()));
  out["children"] = std::move(children);
  return out;
}

}  // namespace engine
