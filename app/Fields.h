#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/data/Registry.h"

namespace app {

// Reads a component's or data asset's fields by the names its class registers for scene data. The
// automation and the level checker see the game's private wiring this way, without the game exposing it.
// A field that is missing or of another kind reads as nothing.
class Fields {
 public:
  struct Slot {
    const engine::FieldType* type = nullptr;
    void* at = nullptr;
    explicit operator bool() const { return at != nullptr; }
  };
  // A data asset together with its registered class.
  struct Asset {
    const engine::ClassInfo* info = nullptr;
    const void* self = nullptr;
  };

  static Slot of(engine::Component& component, std::string_view name);
  static Slot of(const Asset& asset, std::string_view name);

  static engine::Component* component(engine::Component& component, std::string_view name);
  static std::vector<engine::Component*> components(engine::Component& component, std::string_view name);
  static engine::GameObject* object(engine::Component& component, std::string_view name);
  static std::vector<engine::GameObject*> objects(engine::Component& component, std::string_view name);
  static std::vector<Asset> assets(engine::Component& component, std::string_view name);

  template <class T>
  static T* get(engine::Component& owner, std::string_view name) {
    return dynamic_cast<T*>(component(owner, name));
  }
  // Null entries of the list are kept, so positions match the data.
  template <class T>
  static std::vector<T*> list(engine::Component& owner, std::string_view name) {
    std::vector<T*> out;
    for (engine::Component* c : components(owner, name)) out.push_back(dynamic_cast<T*>(c));
    return out;
  }

  static std::optional<int> integer(const Slot& slot);
  static std::optional<float> number(const Slot& slot);
  static std::optional<std::string> string(const Slot& slot);
  static std::optional<engine::LayerMask> mask(const Slot& slot);

  // The component's class, or a base of it, is registered under this name.
  static bool is(const engine::Component& component, std::string_view className);
  // The registered class name, or the C++ one for an unregistered class.
  static std::string className(const engine::Component& component);
  // Every component of the scene, inactive objects included, whose class is (or derives from) this one.
  static std::vector<engine::Component*> all(const engine::Scene& scene, std::string_view className);
};

}  // namespace app
