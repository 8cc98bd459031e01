#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"

namespace engine {

// Something that builds a copy of an object tree: a template file, or code in tests.
class ObjectTemplate {
 public:
  virtual ~ObjectTemplate() = default;
  virtual GameObject& build(Scene& scene, Transform* parent) const = 0;
};

// A tree of objects and the lifecycle of their components.
class Scene {
 public:
  explicit Scene(std::string name = "Scene");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  void setBuildIndex(int index) { buildIndex_ = index; }

  GameObject& createObject(std::string name, Transform* parent = nullptr);
  // "Canvas/PlayScreen/ShootButton": from a root object down.
  GameObject* find(std::string_view path) const;
  std::vector<GameObject*> rootObjects() const;
  // Depth first in sibling order, including inactive objects.
  void forEachObject(const std::function<void(GameObject&)>& visit) const;
  // Answered from a cache while the scene's structure (objects, components, parents, sibling order,
  // active flags, destroy marks) stays as it was: the UI and the camera ask for these every frame.
  template <class T>
  std::vector<T*> findAll(bool includeInactive = false) const {
    const std::vector<void*>& hits = foundHits<T>(includeInactive);
    std::vector<T*> out;
    out.reserve(hits.size());
    for (void* h : hits) out.push_back(static_cast<T*>(h));
    return out;
  }
  // The same answer without a copy, for loops that change nothing of the structure while they run.
  template <class T>
  GameObject::View<T> found(bool includeInactive = false) const {
    return GameObject::View<T>(foundHits<T>(includeInactive));
  }
  template <class T>
  T* findFirst(bool includeInactive = false) const {
    const std::vector<void*>& hits = foundHits<T>(includeInactive);
    return hits.empty() ? nullptr : static_cast<T*>(hits.front());
  }
  // The root objects' transforms in scene order.
  const std::vector<Transform*>& roots() const { return roots_; }
  // Changes whenever findAll's answers may (objects, components, parents, sibling order, active flags,
  // destroy marks); never the same for two scenes. What is worked out from the tree can be kept while it
  // stays.
  unsigned long long structureVersion() const { return structure_; }

  // Builds a copy and runs its lifecycle at once (when the scene has begun).
  GameObject& instantiate(const ObjectTemplate& source, Transform* parent = nullptr);
  // Deferred to the end of the frame.
  void destroy(GameObject& object);
  void destroy(Component& component);

  Container& container() { return container_; }

  void setExecutionOrder(std::type_index type, int order) { executionOrder_[type] = order; }
  int executionOrder(std::type_index type) const;

  // While a build scope is open, new objects and components get no callbacks; the loader opens one around
  // a whole scene and `begin` runs installers, injection and creation callbacks in order.
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene) : scene_(scene) { ++scene_.building_; }
    ~BuildScope() { --scene_.building_; }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };
  void begin();
  // The same work as begin, in the same order, a share at a time: each call goes on until `until` has
  // passed (at least one component's callback), and is true once the scene has begun. Nothing else of
  // the scene may run between the calls.
  bool beginSome(std::chrono::steady_clock::time_point until);
  // Installers and injection done (creation callbacks may still be to come).
  bool begun() const { return begun_; }
  // Runs injection and creation callbacks for a tree built inside a scope after `begin`.
  void activateBuilt(GameObject& root);

  // Frame stages, in the order the frame loop calls them.
  void runStarts();
  void fixedUpdate();
  void update();
  void runScheduled();
  void lateUpdate();
  void flushDestroyed();

  template <class T>
  T& system() {
    auto it = systemIndex_.find(typeid(T));
    if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    systemIndex_.emplace(typeid(T), systems_.size());
    systems_.push_back(std::move(made));
    return ref;
  }
  template <class T>
  T* findSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
  }
  const std::vector<std::unique_ptr<SceneSystem>>& systems() const { return systems_; }
  // Any system still moving something (tweens, awake bodies, one-shot animations, camera moves).
  bool moving() const;

  // Moving a root object between scenes (objects kept across a scene change).
  // The tree's objects in depth-first order, root first; components keep their state.
  std::vector<std::unique_ptr<GameObject>> detachTree(GameObject& root);
  void adoptTree(std::vector<std::unique_ptr<GameObject>> tree);

  int objectCount() const { return static_cast<int>(objects_.size()); }

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;

  struct RoutineEntry {
    RoutineId id;
    Component* host;
    std::weak_ptr<void> hostLife;
    Routine routine;
  };
  struct DelayedCall {
    unsigned long long seq;
    Component* host;
    std::weak_ptr<void> hostLife;
    double at;
    std::string operation;
    std::function<void()> action;
  };

  struct Found {
    const std::type_info* type;
    bool includeInactive;
    unsigned long long version;
    std::vector<void*> hits;
  };
  template <class T>
  const std::vector<void*>& foundHits(bool includeInactive) const {
    for (const Found& f : found_)
      if (f.type == &typeid(T) && f.includeInactive == includeInactive) {
        if (f.version != structure_) break;
        verifyFound<T>(f.hits, includeInactive);
        return f.hits;
      }
    return remember(typeid(T), includeInactive, scanAll<T>(includeInactive));
  }
  template <class T>
  std::vector<void*> scanAll(bool includeInactive) const {
    std::vector<void*> hits;
    forEachObject([&](GameObject& o) {
      if (!includeInactive && !o.activeInHierarchy()) return;
      for (T* t : o.getComponents<T>()) hits.push_back(const_cast<void*>(static_cast<const void*>(t)));
    });
    return hits;
  }
  template <class T>
  void verifyFound([[maybe_unused]] const std::vector<void*>& cached, [[maybe_unused]] bool inactive) const {
#ifdef VORLAITH_VERIFY_CACHES
    // One hit in four: a stale entry stays stale until the next change and the UI asks several times a
    // frame, so this still catches it, and the sanitized run of the longest app tests stays well in time.
    if (++verifyTick_ % 4 == 0 && cached != scanAll<T>(inactive)) cacheMismatch("scene search", typeid(T));
#endif
  }
  const std::vector<void*>& remember(const std::type_info& type, bool includeInactive,
                                     std::vector<void*> hits) const;

  // Bumped by every change that can alter what findAll answers. Drawn from one count for all scenes, so a
  // version never names two different scenes' structures.
  void structureChanged() {
    structure_ = ++lastStructure_;
  }
  int nextInstanceId() {
    return ++lastInstanceId_;
  }
  static bool byOrder(const Component* a, const Component* b);
  void componentAttached(Component& c);
  void objectActivationChanged(GameObject& object, bool wasActive);
  void componentEnabledChanged(Component& c);
  void activateComponents(std::vector<Component*> components);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void queueStart(Component& c);
  void markDestroying(GameObject& object);
  void insertBehaviour(Component& c);
  void eraseBehaviour(Component* c);
  template <class Call>
  void eachBehaviour(std::size_t pass, Call call);
  bool runnable(const Component& c) const;
  void teardown();

  RoutineId addRoutine(Component& host, Routine routine);
  void removeRoutines(const Component& host, RoutineId id);
  void addDelayed(Component& host, double at, std::string operation, std::function<void()> action);
  void cancelDelayed(const Component& host, const std::string& operation);
  bool hasDelayed(const Component& host, const std::string& operation) const;

  // A begin done in parts: where beginSome goes on.
  struct Beginning {
    enum class Stage { Collect, Install, Inject, Awake, Enable } stage = Stage::Collect;
    std::vector<GameObject*> all;
    std::vector<Component*> active;
    std::size_t next = 0;
  };

  std::string name_;
  int buildIndex_ = -1;
  int lastInstanceId_ = 0;
  unsigned long long nextSeq_ = 0;
  int building_ = 0;
  bool begun_ = false;
  bool tearingDown_ = false;
  std::unique_ptr<Beginning> beginning_;  // null before beginSome and once begun

  std::vector<std::unique_ptr<SceneSystem>> systems_;
  std::map<std::type_index, std::size_t> systemIndex_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  // Per pass (fixed update, update, late update), by execution order, then creation order: the
  // components whose class may have that callback.
  std::array<std::vector<Component*>, 3> behaviours_;
  std::vector<Component*> joining_;  // attached during a pass, in attach order
  int passDepth_ = 0;
  std::vector<Component*> pendingStart_;
  std::vector<Ref<GameObject>> pendingObjectDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::map<std::type_index, int> executionOrder_;
  Container container_;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  RoutineId lastRoutineId_ = 0;
  std::vector<DelayedCall> delayed_;

  static inline unsigned long long lastStructure_ = 0;
  unsigned long long structure_ = ++lastStructure_;
  mutable std::vector<Found> found_;
#ifdef VORLAITH_VERIFY_CACHES
  mutable unsigned verifyTick_ = 0;
#endif
};

}  // namespace engine
