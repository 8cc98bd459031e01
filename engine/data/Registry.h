#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Operations.h"
#include "engine/core/Ref.h"
#include "engine/data/Binding.h"
#include "engine/data/ResourceRef.h"
#include "engine/data/TemplateOf.h"
#include "engine/data/TemplateRef.h"

// The classes scene data can create, and the fields data can set on them. A class registers once at start-up:
//
//   engine::registerComponent<Rigidbody>("Rigidbody")
//       .field("mass", &Rigidbody::mass)
//       .enumField("mode", &Rigidbody::mode, {{"Force", ForceMode::Force}, {"Impulse", ForceMode::Impulse}})
//       .field("target", &Rigidbody::target).required()
//       .op("WakeUp", &Rigidbody::WakeUp)
//       .base<Body>();
//
// A record is a plain struct held by value inside a field (a list of them, a map of them), with a field
// table of its own; it lets data write one entry as one object instead of lists that line up by index:
//
//   engine::registerRecord<Clip::Key>("AnimationKey").field("time", &Key::time).field("value", &Key::value)
//       .asList();  // [0.3, [0, 1, 0]] as well as {"time": 0.3, "value": [0, 1, 0]}
//
// The kind of a field follows from its member type (see FieldKind). Registration is not thread safe; it
// happens before any scene loads. A background load builds components while another scene plays, so
// constructors of registered classes must not touch shared state (GL, the physics world, the current
// runtime).

namespace engine {

enum class FieldKind {
  Bool,          // bool: true / false
  Int,           // int: a whole number
  Float,         // float: a number
  String,        // std::string
  Vec2,          // glm::vec2: [x, y]
  Vec3,          // glm::vec3: [x, y, z]
  Rotation,      // glm::quat: Euler degrees [x, y, z] or {"x", "y", "z", "w"}
  Colour,        // Color: [r, g, b] / [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
  Enum,          // an enum registered with enumField: its name
  LayerMask,     // LayerMask: a list of layer numbers or names
  List,          // std::vector of any kind: a list
  Map,           // std::vector<std::pair<std::string, V>>: an object {"name": value}, kept in file order
  Record,        // a plain struct registered with registerRecord: an object of its fields
  ObjectRef,     // Ref<GameObject>: a path in the scene, "Canvas/PlayScreen"
  ComponentRef,  // Ref<T>, T a component: "Canvas/PlayScreen/ShootButton#Button" or the object's first T
  AssetRef,      // T* to a registered data asset: the asset's file, "resources/Mortar/Level1.json"
  TemplateRef,   // TemplateRef or TemplateOf<T>: a template file, "templates/enemy_tank.json"
  SpriteRef,     // SpriteRef, MaterialRef, MeshRef: a name the renderer resolves
  MaterialRef,
  MeshRef,
  ClipRef,  // ClipRef: a sound file under the data folder, "audio/fire.ogg"
  Binding,  // Binding: {"target": path#Type, "operation": name, "arg": value} or {"target": path,
            // "setActive": bool}, or a list of those
};

// How one value of a field is laid out, so the loader can read and write it without the C++ type.
struct FieldType {
  FieldKind kind = FieldKind::Bool;

  // Enum
  std::vector<std::pair<std::string, long long>> enumValues;
  void (*setEnum)(void* value, long long v) = nullptr;
  long long (*getEnum)(const void* value) = nullptr;

  // List and Map (a map's entries are its values; `key` is the name of entry i)
  std::shared_ptr<const FieldType> element;
  std::size_t (*size)(const void* list) = nullptr;
  void (*resize)(void* list, std::size_t n) = nullptr;
  void* (*at)(void* list, std::size_t i) = nullptr;
  std::string* (*key)(void* map, std::size_t i) = nullptr;

  // ComponentRef, AssetRef and TemplateOf<T>: the class wanted; Record: the record's struct
  std::type_index target = typeid(void);
  // ComponentRef: false when the component is not of the wanted class; null clears
  bool (*setComponent)(void* ref, Component* c) = nullptr;
  Component* (*getComponent)(const void* ref) = nullptr;
  // AssetRef: the asset already cast to the wanted class
  void (*setAsset)(void* pointer, void* asset) = nullptr;
  const void* (*getAsset)(const void* pointer) = nullptr;
  // TemplateRef
  TemplateRef* (*asTemplate)(void* value) = nullptr;
};

struct Field {
  std::string name;
  std::shared_ptr<const FieldType> type;
  std::function<void*(void* self)> address;  // self is the registering class
  bool required = false;                     // data must give it (and a reference must not be null)
  bool secret = false;                       // its value appears in no message and no dump
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool asset = false;
  // Records are found by their type only; their name is for messages.
  bool record = false;
  // Record: may be written as a list of its field values in field order.
  bool asList = false;
  // Record: a value that is neither an object nor a list sets this field alone.
  std::string shorthand;
  std::vector<Field> fields;
  std::optional<std::type_index> base;
  std::function<void*(void* self)> toBase;
  std::function<std::unique_ptr<Component>()> makeComponent;  // empty for abstract classes
  std::function<std::shared_ptr<void>()> makeAsset;
  std::function<void*(Component&)> self;  // the component as this class
  std::function<bool(const Component&)> isInstance;
  // Rules about the class's own field values, asked once data has set every field: each fault as
  // (field, what is wrong). Called while the scene is built, before it begins, so it reads nothing but the
  // object.
  using Fault = std::pair<std::string, std::string>;
  std::function<std::vector<Fault>(const void* self)> check;
};

class Registry {
 public:
  // A new class, or the same class registered again (its fields start over).
  static ClassInfo& define(std::string name, std::type_index type, bool asset);
  static ClassInfo& defineRecord(std::string name, std::type_index type);
  static const ClassInfo* find(std::string_view name);
  static const ClassInfo* find(std::type_index type);
  static const ClassInfo* baseOf(const ClassInfo& info);
  static std::vector<const ClassInfo*> all();
  // Names of the component classes, or of the data asset classes (for hints in messages).
  static std::vector<std::string> classNames(bool assets);

  // The field on the class or a base; `self` is moved to the class that declares it.
  static const Field* findField(const ClassInfo& info, std::string_view name, void*& self);
  // Base fields first.
  static void forEachField(const ClassInfo& info, void* self,
                           const std::function<void(const Field&, void* address)>& visit);
  static std::vector<std::string> fieldNames(const ClassInfo& info);
  // `self` seen as `to` (the class or a registered base), or null when `info` is not one.
  static void* upcast(const ClassInfo& info, std::type_index to, void* self);
};

std::string_view fieldKindName(FieldKind kind);

namespace detail {

template <class>
inline constexpr bool kAlwaysFalse = false;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class V, class A>
struct IsMap<std::vector<std::pair<std::string, V>, A>> : std::true_type {};

template <class T>
struct TemplateTarget {
  using type = void;
};
template <class T>
struct TemplateTarget<TemplateOf<T>> {
  using type = T;
};

template <class T>
struct RefTarget {
  using type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
  using type = T;
};

template <class M>
struct EnumOf {
  using type = M;
};
template <class T, class A>
struct EnumOf<std::vector<T, A>> : EnumOf<T> {};
template <class V>
struct EnumOf<std::pair<std::string, V>> : EnumOf<V> {};
template <class M>
using EnumOfT = typename EnumOf<M>::type;

using EnumTable = std::vector<std::pair<std::string, long long>>;

template <class M>
std::shared_ptr<const FieldType> fieldType(const EnumTable& enums) {
  auto t = std::make_shared<FieldType>();
  if constexpr (std::is_same_v<M, bool>) {
    t->kind = FieldKind::Bool;
  } else if constexpr (std::is_same_v<M, int>) {
    t->kind = FieldKind::Int;
  } else if constexpr (std::is_same_v<M, float>) {
    t->kind = FieldKind::Float;
  } else if constexpr (std::is_same_v<M, std::string>) {
    t->kind = FieldKind::String;
  } else if constexpr (std::is_same_v<M, glm::vec2>) {
    t->kind = FieldKind::Vec2;
  } else if constexpr (std::is_same_v<M, glm::vec3>) {
    t->kind = FieldKind::Vec3;
  } else if constexpr (std::is_same_v<M, glm::quat>) {
    t->kind = FieldKind::Rotation;
  } else if constexpr (std::is_same_v<M, Color>) {
    t->kind = FieldKind::Colour;
  } else if constexpr (std::is_same_v<M, LayerMask>) {
    t->kind = FieldKind::LayerMask;
  } else if constexpr (std::is_same_v<M, TemplateRef> || !std::is_void_v<typename TemplateTarget<M>::type>) {
    t->kind = FieldKind::TemplateRef;
    if constexpr (!std::is_same_v<M, TemplateRef>) t->target = typeid(typename TemplateTarget<M>::type);
    t->asTemplate = [](void* p) -> TemplateRef* { return static_cast<M*>(p); };
  } else if constexpr (std::is_same_v<M, SpriteRef>) {
    t->kind = FieldKind::SpriteRef;
  } else if constexpr (std::is_same_v<M, MaterialRef>) {
    t->kind = FieldKind::MaterialRef;
  } else if constexpr (std::is_same_v<M, MeshRef>) {
    t->kind = FieldKind::MeshRef;
  } else if constexpr (std::is_same_v<M, ClipRef>) {
    t->kind = FieldKind::ClipRef;
  } else if constexpr (std::is_same_v<M, Binding>) {
    t->kind = FieldKind::Binding;
  } else if constexpr (std::is_enum_v<M>) {
    t->kind = FieldKind::Enum;
    t->enumValues = enums;
    t->setEnum = [](void* p, long long v) { *static_cast<M*>(p) = static_cast<M>(v); };
    t->getEnum = [](const void* p) { return static_cast<long long>(*static_cast<const M*>(p)); };
  } else if constexpr (IsMap<M>::value) {
    t->kind = FieldKind::Map;
    t->element = fieldType<typename M::value_type::second_type>(enums);
    t->size = [](const void* p) { return static_cast<const M*>(p)->size(); };
    t->resize = [](void* p, std::size_t n) { static_cast<M*>(p)->resize(n); };
    t->at = [](void* p, std::size_t i) -> void* { return &(*static_cast<M*>(p))[i].second; };
    t->key = [](void* p, std::size_t i) -> std::string* { return &(*static_cast<M*>(p))[i].first; };
  } else if constexpr (IsVector<M>::value) {
    using E = typename M::value_type;
    static_assert(!std::is_same_v<E, bool>,
                  "std::vector<bool> has no addressable elements; use std::vector<int>");
    t->kind = FieldKind::List;
    t->element = fieldType<E>(enums);
    t->size = [](const void* p) { return static_cast<const M*>(p)->size(); };
    t->resize = [](void* p, std::size_t n) { static_cast<M*>(p)->resize(n); };
    t->at = [](void* p, std::size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
  } else if constexpr (!std::is_void_v<typename RefTarget<M>::type>) {
    using T = typename RefTarget<M>::type;
    if constexpr (std::is_same_v<T, GameObject>) {
      t->kind = FieldKind::ObjectRef;
    } else {
      static_assert(std::is_base_of_v<Component, T>, "Ref fields point at a GameObject or a component");
      t->kind = FieldKind::ComponentRef;
      t->target = typeid(T);
      t->setComponent = [](void* p, Component* c) {
        T* typed = dynamic_cast<T*>(c);
        if (c && !typed) return false;
        *static_cast<Ref<T>*>(p) = Ref<T>(typed);
        return true;
      };
      t->getComponent = [](const void* p) -> Component* { return static_cast<const Ref<T>*>(p)->get(); };
    }
  } else if constexpr (std::is_pointer_v<M>) {
    using T = std::remove_cv_t<std::remove_pointer_t<M>>;
    static_assert(std::is_class_v<T> && !std::is_base_of_v<Object, T>,
                  "pointer fields name data assets; objects and components are held by Ref<T>");
    t->kind = FieldKind::AssetRef;
    t->target = typeid(T);
    t->setAsset = [](void* p, void* a) { *static_cast<M*>(p) = static_cast<T*>(a); };
    t->getAsset = [](const void* p) -> const void* { return *static_cast<const M*>(p); };
  } else if constexpr (std::is_class_v<M> && std::is_aggregate_v<M>) {
    // Its field table is looked up when data is read, so records may register after the fields using them.
    t->kind = FieldKind::Record;
    t->target = typeid(M);
  } else {
    static_assert(kAlwaysFalse<M>,
                  "this member type is not a field kind scene data can set (plain structs "
                  "are records: register them with registerRecord)");
  }
  return t;
}

template <class P>
constexpr ArgKind argKind() {
  if constexpr (std::is_same_v<P, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_same_v<P, int>)
    return ArgKind::Int;
  else if constexpr (std::is_same_v<P, float>)
    return ArgKind::Float;
  else {
    static_assert(std::is_same_v<P, std::string>,
                  "bindable operations take nothing, bool, int, float or string");
    return ArgKind::String;
  }
}

}  // namespace detail

template <class C>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(&info) {}

  template <class M, class Owner>
  ClassBuilder& field(std::string name, M Owner::*member) {
    static_assert(!std::is_function_v<M>, "operations are registered with op()");
    static_assert(!std::is_enum_v<detail::EnumOfT<M>>, "enum fields are registered with enumField()");
    return add(std::move(name), member, detail::fieldType<M>({}));
  }

  // An enum (or a list of them) read by name.
  template <class M, class Owner>
  ClassBuilder& enumField(std::string name, M Owner::*member,
                          std::initializer_list<std::pair<const char*, detail::EnumOfT<M>>> values) {
    static_assert(std::is_enum_v<detail::EnumOfT<M>>, "enumField takes an enum member");
    detail::EnumTable table;
    for (const auto& [n, v] : values) table.emplace_back(n, static_cast<long long>(v));
    return add(std::move(name), member, detail::fieldType<M>(table));
  }

  // The field registered last must be given by the data.
  ClassBuilder& required() {
    if (!info_->fields.empty()) info_->fields.back().required = true;
    return *this;
  }
  ClassBuilder& secret() {
    if (!info_->fields.empty()) info_->fields.back().secret = true;
    return *this;
  }

  // Record: may also be written as a list of its field values, in the order they are registered.
  ClassBuilder& asList() {
    info_->asList = true;
    return *this;
  }
  // Record: a bare value (not an object) sets this one field, as in {"Shoot": "clip.json"}.
  ClassBuilder& shorthand(std::string field) {
    info_->shorthand = std::move(field);
    return *this;
  }

  template <class Owner, class R>
  ClassBuilder& op(const std::string& name, R (Owner::*method)()) {
    return addOp(name, ArgKind::None, [method](C& self, const OperationArg&) { (self.*method)(); });
  }
  template <class Owner, class R, class A>
  ClassBuilder& op(const std::string& name, R (Owner::*method)(A)) {
    using P = std::remove_cvref_t<A>;
    return addOp(name, detail::argKind<P>(), [method](C& self, const OperationArg& arg) {
      const P* v = std::get_if<P>(&arg);
      (self.*method)(v ? *v : P{});
    });
  }

  // Fields and operations of the base class (registered before or after) apply to this one too.
  template <class B>
  ClassBuilder& base() {
    static_assert(std::is_base_of_v<B, C> && !std::is_same_v<B, C>);
    info_->base = std::type_index(typeid(B));
    info_->toBase = [](void* self) -> void* { return static_cast<B*>(static_cast<C*>(self)); };
    if constexpr (std::is_base_of_v<Component, C>) Operations::setBase(typeid(C), typeid(B));
    return *this;
  }

  // A rule about the loaded values, reported like any other fault of the data.
  ClassBuilder& check(std::function<std::vector<ClassInfo::Fault>(const C&)> rule) {
    info_->check = [rule = std::move(rule)](const void* self) { return rule(*static_cast<const C*>(self)); };
    return *this;
  }

  const ClassInfo& info() const { return *info_; }

 private:
  template <class M, class Owner>
  ClassBuilder& add(std::string name, M Owner::*member, std::shared_ptr<const FieldType> type) {
    static_assert(std::is_base_of_v<Owner, C>, "the member belongs to another class");
    Field f;
    f.name = std::move(name);
    f.type = std::move(type);
    f.address = [member](void* self) -> void* { return &(static_cast<C*>(self)->*member); };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  template <class Fn>
  ClassBuilder& addOp(const std::string& name, ArgKind arg, Fn fn) {
    static_assert(std::is_base_of_v<Component, C>, "bindable operations belong to components");
    Operations::add(typeid(C), name, arg,
                    [fn](Component& c, const OperationArg& a) { fn(static_cast<C&>(c), a); });
    return *this;
  }

  ClassInfo* info_;
};

template <class T>
ClassBuilder<T> registerComponent(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "registerComponent takes a component class");
  ClassInfo& info = Registry::define(std::move(name), typeid(T), false);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.makeComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  info.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
  info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  return ClassBuilder<T>(info);
}

template <class T>
ClassBuilder<T> registerRecord(std::string name) {
  static_assert(std::is_class_v<T> && std::is_aggregate_v<T> && !std::is_base_of_v<Object, T>,
                "records are plain structs");
  return ClassBuilder<T>(Registry::defineRecord(std::move(name), typeid(T)));
}

template <class T>
ClassBuilder<T> registerAsset(std::string name) {
  static_assert(!std::is_base_of_v<Object, T>, "data assets are plain classes, not scene objects");
  ClassInfo& info = Registry::define(std::move(name), typeid(T), true);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.makeAsset = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
  return ClassBuilder<T>(info);
}

}  // namespace engine
