/*
 * Looks up registered fields by name and hands them out as typed values. Both of() overloads end
 * in find(), which pairs the field's type with its address in a Slot; the other readers compare
 * the Slot's kind with the one they expect before they cast. A wrong name, an unregistered class
 * or another kind thus gives an empty result instead of a misread address.
 */
#include "app/Fields.h"

#include <typeinfo>

#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace app {
namespace {

using engine::FieldKind;

Fields::Slot find(const engine::ClassInfo* info, void* self, std::string_view name) {
  if (!info || !self) return {};
  const engine::Field* field = engine::Registry::findField(*info, name, self);
  if (!field) return {};
  return {field->type.get(), field->address(self)};
}

}  // namespace

Fields::Slot Fields::of(engine::Component& component, std::string_view name) {
  // typeid on the reference yields the object's actual class, so fields of the derived component
  // are found. self() then supplies the object address that the field addresses are worked out
  // from.
  const engine::ClassInfo* info = engine::Registry::find(typeid(component));
  if (!info || !info->self) return {};
  return find(info, info->self(component), name);
}

Fields::Slot Fields::of(const Asset& asset, std::string_view name) {
  // A Slot holds a plain pointer for components and assets alike, so const is dropped here; the
  // value readers below cast it back to const.
  return find(asset.info, const_cast<void*>(asset.self), name);
}

engine::Component* Fields::component(engine::Component& owner, std::string_view name) {
  const Slot slot = of(owner, name);
  if (!slot || slot.type->kind != FieldKind::ComponentRef) return nullptr;
  return slot.type->getComponent(slot.at);
}

std::vector<engine::Component*> Fields::components(engine::Component& owner, std::string_view name) {
  std::vector<engine::Component*> out;
  const Slot slot = of(owner, name);
  // The order of the tests matters: the element type is looked at only once the field is known to
  // be a list.
  if (!slot || slot.type->kind != FieldKind::List || slot.type->element->kind != FieldKind::ComponentRef)
    return out;
  const engine::FieldType& element = *slot.type->element;
  for (std::size_t i = 0; i < slot.type->size(slot.at); ++i)
    out.push_back(element.getComponent(slot.type->at(slot.at, i)));
  return out;
}

engine::GameObject* Fields::object(engine::Component& owner, std::string_view name) {
  const Slot slot = of(owner, name);
  if (!slot || slot.type->kind != FieldKind::ObjectRef) return nullptr;
  return static_cast<engine::Ref<engine::GameObject>*>(slot.at)->get();
}

std::vector<engine::GameObject*> Fields::objects(engine::Component& owner, std::string_view name) {
  std::vector<engine::GameObject*> out;
  const Slot slot = of(owner, name);
  if (!slot || slot.type->kind != FieldKind::List || slot.type->element->kind != FieldKind::ObjectRef)
    return out;
  // An unset reference stays in the result as null, so index i matches the data and callers must
  // test each entry.
  for (std::size_t i = 0; i < slot.type->size(slot.at); ++i)
    out.push_back(static_cast<engine::Ref<engine::GameObject>*>(slot.type->at(slot.at, i))->get());
  return out;
}

std::vector<Fields::Asset> Fields::assets(engine::Component& owner, std::string_view name) {
  std::vector<Asset> out;
  const Slot slot = of(owner, name);
  if (!slot) return out;
  // The class comes from the type the field declares. A single reference gives a vector of one, so
  // callers treat both forms alike.
  auto add = [&out](const engine::FieldType& type, void* at) {
    out.push_back({engine::Registry::find(type.target), type.getAsset(at)});
  };
  if (slot.type->kind == FieldKind::AssetRef) {
    add(*slot.type, slot.at);
  } else if (slot.type->kind == FieldKind::List && slot.type->element->kind == FieldKind::AssetRef) {
    for (std::size_t i = 0; i < slot.type->size(slot.at); ++i)
      add(*slot.type->element, slot.type->at(slot.at, i));
  }
  return out;
}

std::optional<int> Fields::integer(const Slot& slot) {
  // The kind test is what makes the cast valid, and nothing is converted: an Int field read
  // through number() gives nothing, not a float.
  if (!slot || slot.type->kind != FieldKind::Int) return std::nullopt;
  return *static_cast<const int*>(slot.at);
}

std::optional<float> Fields::number(const Slot& slot) {
  if (!slot || slot.type->kind != FieldKind::Float) return std::nullopt;
  return *static_cast<const float*>(slot.at);
}

std::optional<std::string> Fields::string(const Slot& slot) {
  if (!slot || slot.type->kind != FieldKind::String) return std::nullopt;
  return *static_cast<const std::string*>(slot.at);
}

std::optional<engine::LayerMask> Fields::mask(const Slot& slot) {
  if (!slot || slot.type->kind != FieldKind::LayerMask) return std::nullopt;
  return *static_cast<const engine::LayerMask*>(slot.at);
}

bool Fields::is(const engine::Component& component, std::string_view className) {
  const engine::ClassInfo* info = engine::Registry::find(className);
  return info && info->isInstance && info->isInstance(component);
}

std::string Fields::className(const engine::Component& component) {
  const engine::ClassInfo* info = engine::Registry::find(typeid(component));
  return info ? info->name : engine::shortTypeName(typeid(component));
}

std::vector<engine::Component*> Fields::all(const engine::Scene& scene, std::string_view className) {
  std::vector<engine::Component*> out;
  const engine::ClassInfo* info = engine::Registry::find(className);
  if (!info || !info->isInstance) return out;
  // The result follows the scene's object order and then the component order on each object, so
  // front() is the first match in the scene.
  scene.forEachObject([&](engine::GameObject& object) {
    for (const auto& c : object.components())
      if (info->isInstance(*c)) out.push_back(c.get());
  });
  return out;
}

}  // namespace app
