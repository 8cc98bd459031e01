#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A cached lookup disagreed with a fresh one (builds with VORLAITH_VERIFY_CACHES only): says which and
// aborts.
[[noreturn]] void cacheMismatch(const char* what, const std::type_info& type);

// A node of the scene: a name, a deterministic instance id, a layer, an active flag, a transform and
// components. Created and destroyed only through its Scene.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name, int instanceId);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int instanceId() const { return instanceId_; }
  int layer() const { return layer_; }
  void setLayer(int layer);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return activeSelf_; }
  // Cached: worked out again only after some object's active flag or parent changed.
  bool activeInHierarchy() const {
    if (activeEpoch_ != activationEpoch_) {
      cachedActive_ = computeActiveInHierarchy();
      activeEpoch_ = activationEpoch_;
    }
    verifyActive();
    return cachedActive_;
  }
  void setActive(bool active);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  // Path from the scene root, "Canvas/PlayScreen/ShootButton"; a repeated name among siblings is told
  // apart by its place, "Shop/ShopItem[2]/Buy" (Transform::find reads it back).
  std::string path() const;
  bool destroying() const { return destroying_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  Component& addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }

  template <class T>
  T* getComponent() const {
    const std::vector<void*>& hits = typed<T>();
    return hits.empty() ? nullptr : static_cast<T*>(hits.front());
  }
  // The components of type T without a copy, for loops that add and remove none while they run.
  template <class T>
  class View {
   public:
    explicit View(const std::vector<void*>& hits) : first_(hits.data()), count_(hits.size()) {}
    struct Iterator {
      void* const* at;
      T* operator*() const { return static_cast<T*>(*at); }
      Iterator& operator++() {
        ++at;
        return *this;
      }
      bool operator==(const Iterator&) const = default;
    };
    Iterator begin() const { return {first_}; }
    Iterator end() const { return {first_ + count_}; }
    bool empty() const { return count_ == 0; }

   private:
    void* const* first_;
    std::size_t count_;
  };
  template <class T>
  View<T> componentsOf() const {
    return View<T>(typed<T>());
  }
  template <class T>
  std::vector<T*> getComponents() const {
    const std::vector<void*>& hits = typed<T>();
    std::vector<T*> out;
    out.reserve(hits.size());
    for (void* h : hits) out.push_back(static_cast<T*>(h));
    return out;
  }
  // Depth first from this object; inactive objects are skipped unless asked for.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;

  Component& attach(std::unique_ptr<Component> component);
  bool computeActiveInHierarchy() const;
  // Bumped by every change of an active flag or a parent anywhere, which may change any object's answer.
  static void activationChanged() { ++activationEpoch_; }
  static inline std::uint64_t activationEpoch_ = 1;
  // Lookups by type are answered from a per-object cache: a dynamic_cast over every component, several
  // times per object per frame, was most of a frame's cost. Anything that adds a component or marks one
  // destroying clears it.
  struct TypedComponents {
    const std::type_info* type;
    std::vector<void*> hits;
  };
  template <class T>
  const std::vector<void*>& typed() const {
    for (const TypedComponents& entry : typedCache_)
      if (entry.type == &typeid(T)) {
        verifyTyped<T>(entry.hits);
        return entry.hits;
      }
    TypedComponents entry{&typeid(T), scan<T>()};
    typedCache_.push_back(std::move(entry));
    return typedCache_.back().hits;
  }
  template <class T>
  std::vector<void*> scan() const {
    std::vector<void*> hits;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_)
        hits.push_back(const_cast<void*>(static_cast<const void*>(t)));
    return hits;
  }
  template <class T>
  void verifyTyped([[maybe_unused]] const std::vector<void*>& cached) const {
#ifdef VORLAITH_VERIFY_CACHES
    if (cached != scan<T>()) cacheMismatch("component lookup", typeid(T));
#endif
  }
  void verifyActive() const {
#ifdef VORLAITH_VERIFY_CACHES
    bool walked = true;
    for (const Transform* t = transform_; t && walked; t = t->parent()) walked = t->gameObject().activeSelf_;
    if (!transform_) walked = activeSelf_;
    if (walked != cachedActive_) cacheMismatch("active in hierarchy", typeid(*this));
#endif
  }
  void componentsChanged() {
    typedCache_.clear();
  }
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject().collectInChildren(out, includeInactive);
  }

  Scene* scene_;
  std::string name_;
  std::string tag_;
  int instanceId_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<TypedComponents> typedCache_;
  mutable std::uint64_t activeEpoch_ = 0;
  mutable bool cachedActive_ = false;
};

}  // namespace engine
