/*
 * Owns the objects of one scene and drives their components through injection, Awake, OnEnable,
 * Start, the per-frame passes, OnDisable and OnDestroy. Flags on each component record how far it
 * has come, and nearly every step tests them again, since a callback may destroy, hide or add
 * objects. The pass lists, the start queue and the roots hold plain pointers into objects_, so
 * destroy just marks and queues, and flushDestroyed unlinks the dead before it frees them. Trees
 * that outlive the scene leave through detachTree and enter the next one through adoptTree.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cstdio>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Installer.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

// Parents come before their children, so the root is always the first entry; adoptTree relies on
// that order.
void collectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* c : root.transform().children()) collectTree(c->gameObject(), out);
}

// Classes whose per-frame callbacks were found to be the base's no-ops (Component's idle bits): their
// components join no pass list of those callbacks.
std::unordered_map<std::type_index, unsigned char>& idleCallbacks() {
  static std::unordered_map<std::type_index, unsigned char> known;
  return known;
}

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  teardown();
}

// Runs every OnDisable before the first OnDestroy, from a list collected beforehand. A scene whose
// components were never all injected gets no callbacks.
void Scene::teardown() {
  tearingDown_ = true;
  structureChanged();
  routines_.clear();
  delayed_.clear();
  if (begun_) {
    std::vector<GameObject*> all;
    for (Transform* r : std::vector<Transform*>(roots_)) collectTree(r->gameObject(), all);
    for (GameObject* o : all)
      for (auto& c : o->components_)
        if (c->enableCalled_) {
          c->enableCalled_ = false;
          c->OnDisable();
        }
    for (GameObject* o : all)
      for (auto& c : o->components_)
        if (c->awoken_) c->OnDestroy();
  }
  // Handles to every object turn false before the first one is freed, so a destructor that tests a
  // Ref to a neighbour does not reach freed memory.
  for (auto& o : objects_) {
    for (auto& c : o->components_) c->markDead();
    o->markDead();
  }
  for (auto& list : behaviours_) list.clear();
  joining_.clear();
  pendingStart_.clear();
  roots_.clear();
  objects_.clear();
  found_.clear();
  // Systems outlive the objects: colliders and animators leave them in OnDisable.
  systems_.clear();
  systemIndex_.clear();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name), nextInstanceId());
  GameObject& obj = *owned;
  objects_.push_back(std::move(owned));
  Transform& t = obj.transform();
  t.parent_ = parent;
  GameObject::activationChanged();  // the object may have been asked while it had no parent yet
  (parent ? parent->children_ : roots_).push_back(&t);
  structureChanged();
  return obj;
}

// Exact names win over the indexed form. Several roots may share a name, so "Shop/Buy" goes on to
// the next "Shop" when the first has no "Buy". For "Shop[2]/Buy" the head is "Shop[2]"; findPart
// is asked to read the index only if no root is literally called that.
GameObject* Scene::find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  bool literal = false;
  for (Transform* r : roots_) {
    if (r->gameObject().name() != head) continue;
    literal = true;
    if (r->gameObject().destroying()) continue;
    if (slash == std::string_view::npos) return &r->gameObject();
    if (Transform* t = r->find(path.substr(slash + 1))) return &t->gameObject();
  }
  if (literal) return nullptr;
  // "Name[k]": that one root only.
  Transform* r = Transform::findPart(roots_, head);
  if (!r) return nullptr;
  if (slash == std::string_view::npos) return &r->gameObject();
  Transform* t = r->find(path.substr(slash + 1));
  return t ? &t->gameObject() : nullptr;
}

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> out;
  for (Transform* r : roots_) out.push_back(&r->gameObject());
  return out;
}

// Holds one entry per type and includeInactive pair, stamped with the structure version it was
// computed at. The returned reference shows the entry itself, so the next call for the same pair
// replaces its contents.
const std::vector<void*>& Scene::remember(const std::type_info& type, bool includeInactive,
                                          std::vector<void*> hits) const {
  for (Found& f : found_)
    if (f.type == &type && f.includeInactive == includeInactive) {
      f.version = structure_;
      f.hits = std::move(hits);
      return f.hits;
    }
  found_.push_back({&type, includeInactive, structure_, std::move(hits)});
  return found_.back().hits;
}

// The objects are collected first, so visit may create or reparent objects without disturbing the
// walk; objects it creates are not visited.
void Scene::forEachObject(const std::function<void(GameObject&)>& visit) const {
  std::vector<GameObject*> all;
  for (Transform* r : roots_) collectTree(r->gameObject(), all);
  for (GameObject* o : all) visit(*o);
}

bool Scene::moving() const {
  for (const auto& s : systems_)
    if (s->moving()) return true;
  return false;
}

int Scene::executionOrder(std::type_index type) const {
  auto it = executionOrder_.find(type);
  return it == executionOrder_.end() ? 0 : it->second;
}

// A Transform shares its object's id, while other components take one of their own. Before the
// scene has begun, or while a tree is being built, the component is just numbered and listed;
// beginSome or activateBuilt injects and wakes it later, together with its neighbours.
void Scene::componentAttached(Component& c) {
  c.instanceId_ = dynamic_cast<Transform*>(&c) ? c.object_->instanceId() : nextInstanceId();
  c.seq_ = ++nextSeq_;
  c.order_ = executionOrder(typeid(c));
  insertBehaviour(c);
  if (building_ > 0 || !begun_) return;
  if (!c.injected_) {
    c.injected_ = true;
    c.inject(container_);
  }
  if (c.object_->activeInHierarchy()) activateComponents({&c});
}

void Scene::insertBehaviour(Component& c) {
  if (dynamic_cast<Transform*>(&c)) return;
  // Joining while a pass walks the list: it takes its place when the pass ends, as it would have missed
  // this pass anyway.
  if (passDepth_ > 0) {
    joining_.push_back(&c);
    return;
  }
  // Bit n of idle stands for pass n: 0 is FixedUpdate, 1 Update, 2 LateUpdate. A class with idle 5
  // (binary 101) therefore joins just the Update list. upper_bound needs each list already sorted
  // by byOrder.
  const auto known = idleCallbacks().find(typeid(c));
  const unsigned char idle = known == idleCallbacks().end() ? 0 : known->second;
  for (std::size_t pass = 0; pass < behaviours_.size(); ++pass) {
    if (idle & (1u << pass)) continue;
    auto& list = behaviours_[pass];
    list.insert(std::upper_bound(list.begin(), list.end(), &c, byOrder), &c);
  }
}

void Scene::eraseBehaviour(Component* c) {
  for (auto& list : behaviours_) std::erase(list, c);
}

// Lower execution order runs first, and equal orders run in the order of attachment: order -10
// with seq 8 precedes order 0 with seq 3.
bool Scene::byOrder(const Component* a, const Component* b) {
  if (a->order_ != b->order_) return a->order_ < b->order_;
  return a->seq_ < b->seq_;
}

void Scene::begin() {
  while (!beginSome(std::chrono::steady_clock::time_point::max())) {
  }
}

// Works through the stages in order and returns true once the scene has fully begun. The stage and
// the position in it live in beginning_, so the next call goes on where this one stopped. The
// deadline is tested after a piece of work, not before, so even a deadline already past makes
// progress: with three objects, the first call collects and installs, the second and third inject
// one object each, and the fourth injects the last and goes on into Awake.
bool Scene::beginSome(std::chrono::steady_clock::time_point until) {
  // begun_ turns true halfway, after injection, so the missing beginning_ is what tells that the
  // stages are over.
  if (begun_ && !beginning_) return true;
  if (!beginning_) beginning_ = std::make_unique<Beginning>();
  Beginning& b = *beginning_;
  using Stage = Beginning::Stage;
  const auto spent = [&] { return std::chrono::steady_clock::now() >= until; };
  for (;;) {
    switch (b.stage) {
      case Stage::Collect:
        for (Transform* r : std::vector<Transform*>(roots_)) collectTree(r->gameObject(), b.all);
        // The order table may have been filled after the objects were built.
        for (GameObject* o : b.all)
          for (auto& c : o->components_) c->order_ = executionOrder(typeid(*c));
        // The lists were filled using the orders known at attachment, and insertBehaviour's binary
        // search would misplace later arrivals if they stayed unsorted.
        for (auto& list : behaviours_) std::stable_sort(list.begin(), list.end(), byOrder);
        b.stage = Stage::Install;
        break;
      case Stage::Install:
        // Every installer binds before anything is injected; the stage is one share.
        for (GameObject* o : b.all)
          for (auto& c : o->components_)
            if (auto* installer = dynamic_cast<Installer*>(c.get())) installer->InstallBindings(container_);
        b.stage = Stage::Inject;
        if (spent()) return false;
        break;
      case Stage::Inject:
        while (b.next < b.all.size()) {
          for (auto& c : b.all[b.next]->components_)
            if (!c->injected_) {
              c->injected_ = true;
              c->inject(container_);
            }
          if (++b.next < b.all.size() && spent()) return false;
        }
        // From here on a component attached by some Awake is injected and activated at once by
        // componentAttached; it is not in b.active and would otherwise be missed.
        begun_ = true;
        for (GameObject* o : b.all)
          if (o->activeInHierarchy())
            for (auto& c : o->components_) b.active.push_back(c.get());
        std::stable_sort(b.active.begin(), b.active.end(), byOrder);
        b.next = 0;
        b.stage = Stage::Awake;
        break;
      case Stage::Awake:
        while (b.next < b.active.size()) {
          Component* c = b.active[b.next++];
          // The list is a snapshot, so an earlier Awake may have woken, destroyed or hidden this
          // component since.
          if (c->awoken_ || c->destroying_ || !c->object_->activeInHierarchy()) continue;
          c->awoken_ = true;
          c->Awake();
          if (b.next < b.active.size() && spent()) return false;
        }
        b.next = 0;
        b.stage = Stage::Enable;
        break;
      case Stage::Enable:
        while (b.next < b.active.size()) {
          enableComponent(*b.active[b.next++]);
          if (b.next < b.active.size() && spent()) return false;
        }
        beginning_.reset();
        return true;
    }
  }
}

GameObject& Scene::instantiate(const ObjectTemplate& source, Transform* parent) {
  GameObject* root;
  {
    BuildScope scope(*this);
    root = &source.build(*this, parent);
  }
  // Kept outside the build scope because activateBuilt does nothing while building_ is above 0. A
  // tree built inside another is thus left to the outer activation.
  activateBuilt(*root);
  return *root;
}

// The whole tree is injected, inactive objects included, before the first Awake, so an Awake can
// use its neighbours' injected fields. Inactive objects get their Awake when they are first shown.
void Scene::activateBuilt(GameObject& root) {
  if (!begun_ || building_ > 0) return;
  std::vector<GameObject*> tree;
  collectTree(root, tree);
  for (GameObject* o : tree)
    for (auto& c : o->components_) {
      c->order_ = executionOrder(typeid(*c));
      if (!c->injected_) {
        c->injected_ = true;
        c->inject(container_);
      }
    }
  std::vector<Component*> active;
  for (GameObject* o : tree)
    if (o->activeInHierarchy())
      for (auto& c : o->components_) active.push_back(c.get());
  activateComponents(std::move(active));
}

// Every Awake runs before the first OnEnable, so an OnEnable can rely on the others in the group
// being awake. Showing a hidden object goes component by component instead, in
// objectActivationChanged.
void Scene::activateComponents(std::vector<Component*> components) {
  std::stable_sort(components.begin(), components.end(), byOrder);
  for (Component* c : components) {
    if (c->awoken_ || c->destroying_ || !c->object_->activeInHierarchy()) continue;
    c->awoken_ = true;
    c->Awake();
  }
  for (Component* c : components) enableComponent(*c);
}

// enableCalled_ pairs each OnEnable with one OnDisable. It is set before the callback, so a nested
// call for the same component returns early, and callers may pass components in whatever state.
void Scene::enableComponent(Component& c) {
  if (!c.awoken_ || c.enableCalled_ || !c.enabled_ || c.destroying_ || !c.object_->activeInHierarchy())
    return;
  c.enableCalled_ = true;
  c.OnEnable();
  queueStart(c);
}

void Scene::disableComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.OnDisable();
}

void Scene::queueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStart_.push_back(&c);
}

// wasActive is the answer from before the change. Turning on a child under a hidden parent gives
// false both times and does nothing; its callbacks come when the parent is shown.
void Scene::objectActivationChanged(GameObject& object, bool wasActive) {
  const bool now = object.activeInHierarchy();
  if (now == wasActive || !begun_ || building_ > 0) return;
  std::vector<GameObject*> tree;
  collectTree(object, tree);
  if (now) {
    std::vector<Component*> comps;
    for (GameObject* o : tree)
      if (o->activeInHierarchy())
        for (auto& c : o->components_) comps.push_back(c.get());
    // Awake then OnEnable object by object, as a designer expects when a panel is shown.
    for (Component* c : comps) {
      if (!c->awoken_ && !c->destroying_ && c->object_->activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
      }
      enableComponent(*c);
    }
  } else {
    for (GameObject* o : tree)
      for (auto& c : o->components_) disableComponent(*c);
  }
}

void Scene::componentEnabledChanged(Component& c) {
  if (!begun_ || building_ > 0) return;
  if (c.enabled_)
    enableComponent(c);
  else
    disableComponent(c);
}

bool Scene::runnable(const Component& c) const {
  return c.started_ && c.enabled_ && !c.destroying_ && c.object_->activeInHierarchy();
}

// Repeats until the queue is empty, because a Start may show objects whose own Start is then due
// in the same call. Swapping the queue out keeps those additions away from the batch being walked.
void Scene::runStarts() {
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    std::stable_sort(batch.begin(), batch.end(), byOrder);
    for (Component* c : batch) {
      // Cleared even if Start is skipped below, so a component disabled while waiting can queue
      // again when it is next enabled.
      c->startQueued_ = false;
      if (c->started_ || !c->enableCalled_ || c->destroying_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

template <class Call>
void Scene::eachBehaviour(std::size_t pass, Call call) {
  // No copy of the list: nothing leaves it during a pass (the dead go in flushDestroyed), and what joins
  // waits in joining_.
  std::vector<Component*>& list = behaviours_[pass];
  const unsigned char bit = static_cast<unsigned char>(1u << pass);
  bool idleFound = false;
  ++passDepth_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (Component* c = list[i]; runnable(*c)) {
      call(*c);
      idleFound = idleFound || (c->idle_ & bit);
    }
  // A nested pass leaves the lists alone, since an outer one may still be indexing into them.
  if (--passDepth_ > 0) return;
  // A callback that reached the base's no-op: its class leaves this pass, now and in later scenes.
  if (idleFound)
    std::erase_if(list, [&](Component* c) {
      // Instances that have not run yet stay in the list until their own call reaches the no-op.
      if (!(c->idle_ & bit)) return false;
      idleCallbacks()[typeid(*c)] |= bit;
      return true;
    });
  if (joining_.empty()) return;
  std::vector<Component*> joining;
  joining.swap(joining_);
  for (Component* c : joining)
    if (c->alive()) insertBehaviour(*c);
  joining.clear();
  if (joining_.empty()) joining_.swap(joining);  // keeps the storage for the next time
}

void Scene::fixedUpdate() {
  eachBehaviour(0, [](Component& c) { c.FixedUpdate(); });
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep();
}

void Scene::update() {
  eachBehaviour(1, [](Component& c) { c.Update(); });
}

void Scene::lateUpdate() {
  eachBehaviour(2, [](Component& c) { c.LateUpdate(); });
}

RoutineId Scene::addRoutine(Component& host, Routine routine) {
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = ++lastRoutineId_;
  entry->host = &host;
  entry->hostLife = host.lifeToken();
  entry->routine = std::move(routine);
  // The first stretch may start further routines and make routines_ grow; the entry lives on the
  // heap, so this pointer stays valid.
  RoutineEntry* raw = entry.get();
  routines_.push_back(std::move(entry));
  // A routine runs up to its first wait at once.
  raw->routine.resume();
  return raw->id;
}

// An id of 0 ends all of the host's routines. Entries are emptied but not erased, because
// runScheduled may be walking routines_ by index; an empty routine counts as done and is swept out
// there.
void Scene::removeRoutines(const Component& host, RoutineId id) {
  for (auto& r : routines_)
    if (r && r->host == &host && (id == 0 || r->id == id)) r->routine = Routine();
}

void Scene::addDelayed(Component& host, double at, std::string operation, std::function<void()> action) {
  delayed_.push_back(
      DelayedCall{++nextSeq_, &host, host.lifeToken(), at, std::move(operation), std::move(action)});
}

void Scene::cancelDelayed(const Component& host, const std::string& operation) {
  std::erase_if(delayed_, [&](const DelayedCall& d) { return d.host == &host && d.operation == operation; });
}

bool Scene::hasDelayed(const Component& host, const std::string& operation) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) {
    return d.host == &host && !d.hostLife.expired() && d.operation == operation;
  });
}

void Scene::runScheduled() {
  // Routines started during this pass wait for the next frame.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry* r = routines_[i].get();
    // The life token is tested first, because host may point to freed memory once it has expired.
    if (r->hostLife.expired() || r->host->destroying_) {
      r->routine = Routine();
      continue;
    }
    if (r->routine.ready()) r->routine.resume();
  }
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) {
    return r->routine.done() || r->hostLife.expired();
  });

  // Due calls are moved out before any of them runs, so an action may schedule another without
  // disturbing the walk; the new one waits for the next pass, even with no delay.
  const double now = Time::time();
  std::vector<DelayedCall> due;
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (it->hostLife.expired()) {
      it = delayed_.erase(it);
    } else if (it->at <= now + 1e-6) {
      due.push_back(std::move(*it));
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  // Calls due at 2.0 with seq 7, at 1.5 with seq 9 and at 2.0 with seq 3 run as 9, 3, 7.
  std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.at != b.at ? a.at < b.at : a.seq < b.seq;
  });
  for (DelayedCall& d : due) {
    if (d.hostLife.expired() || d.host->destroying_) continue;
    if (d.action) {
      d.action();
    } else if (!Operations::call(*d.host, d.operation)) {
      std::fprintf(stderr, "engine: %s has no operation named \"%s\" to invoke\n",
                   typeName(typeid(*d.host)).c_str(), d.operation.c_str());
    }
  }
}

// Clearing the lookup caches makes the tree vanish from searches by type at once, although its
// memory stays until flushDestroyed.
void Scene::markDestroying(GameObject& object) {
  std::vector<GameObject*> tree;
  collectTree(object, tree);
  for (GameObject* o : tree) {
    o->destroying_ = true;
    for (auto& c : o->components_) c->destroying_ = true;
    o->componentsChanged();
  }
  structureChanged();
}

// Children are marked along with their parent, so destroying one of them afterwards returns here
// and is not queued again.
void Scene::destroy(GameObject& object) {
  if (object.destroying_) return;
  markDestroying(object);
  pendingObjectDestroy_.emplace_back(&object);
}

void Scene::destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    destroy(component.gameObject());
    return;
  }
  if (component.destroying_) return;
  component.destroying_ = true;
  component.gameObject().componentsChanged();
  structureChanged();
  pendingComponentDestroy_.emplace_back(&component);
}

// Goes round again while OnDisable or OnDestroy callbacks destroy more. Within a round all are
// disabled, then told of their destruction, then marked dead, unlinked, and finally freed; the
// unlinking steps recognise the dead by alive(), so marking must come before them.
void Scene::flushDestroyed() {
  while (!pendingObjectDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto objects = std::move(pendingObjectDestroy_);
    auto components = std::move(pendingComponentDestroy_);
    pendingObjectDestroy_.clear();
    pendingComponentDestroy_.clear();

    std::vector<Component*> dying;
    for (auto& ref : components)
      if (ref) dying.push_back(ref.get());
    std::vector<GameObject*> dyingObjects;
    for (auto& ref : objects) {
      if (!ref) continue;
      collectTree(*ref, dyingObjects);
    }
    for (GameObject* o : dyingObjects)
      for (auto& c : o->components_) dying.push_back(c.get());

    for (Component* c : dying) disableComponent(*c);
    for (Component* c : dying)
      if (c->awoken_) {
        // A component can be listed twice, as when it was destroyed alone and then with its
        // object; clearing the flag keeps OnDestroy to one call.
        c->awoken_ = false;
        c->OnDestroy();
      }
    for (Component* c : dying) c->markDead();
    for (GameObject* o : dyingObjects) o->markDead();

    for (auto& list : behaviours_) std::erase_if(list, [](Component* c) { return !c->alive(); });
    std::erase_if(joining_, [](Component* c) { return !c->alive(); });
    std::erase_if(pendingStart_, [](Component* c) { return !c->alive(); });
    // Lone components leave their object; whole objects leave their parent and the scene.
    for (Component* c : dying) {
      GameObject& o = *c->object_;
      if (!o.alive()) continue;
      std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      o.componentsChanged();
    }
    for (auto& ref : objects) {
      // The handle already reads false, so the raw pointer is needed; the object's memory lasts
      // until objects_ is swept below.
      GameObject* o = ref.rawPointer();
      if (!o || o->alive()) continue;
      auto& sib = o->transform().siblings();
      std::erase(sib, &o->transform());
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
    structureChanged();  // callbacks above may have searched while the dead were still linked
  }
}

// Hands over ownership of the tree, root first, and drops each pointer this scene keeps to its
// components. startQueued_ stays set, so adoptTree knows which ones still wait for Start.
std::vector<std::unique_ptr<GameObject>> Scene::detachTree(GameObject& root) {
  std::vector<GameObject*> tree;
  collectTree(root, tree);
  // Leaving this scene: components let go of its systems (physics world, animators, rig) here and join
  // the next scene's in adoptTree.
  for (GameObject* o : tree)
    for (auto& c : o->components_) disableComponent(*c);
  if (root.transform().parent_) root.transform().setParent(nullptr, true);
  std::erase(roots_, &root.transform());
  std::vector<std::unique_ptr<GameObject>> out;
  for (GameObject* o : tree) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
    if (it == objects_.end()) continue;
    out.push_back(std::move(*it));
    objects_.erase(it);
    for (auto& c : o->components_) {
      eraseBehaviour(c.get());
      std::erase(joining_, c.get());
      std::erase(pendingStart_, c.get());
    }
  }
  structureChanged();  // OnDisable above may have searched while the tree was still here
  return out;
}

// Expects the root in front, as detachTree delivers it. Components that were awake before are
// enabled again without a second Awake, and those already started get no second Start.
void Scene::adoptTree(std::vector<std::unique_ptr<GameObject>> tree) {
  if (tree.empty()) return;
  GameObject& root = *tree.front();
  structureChanged();
  roots_.push_back(&root.transform());
  for (auto& o : tree) {
    o->scene_ = this;
    for (auto& c : o->components_) {
      insertBehaviour(*c);
      if (c->startQueued_) pendingStart_.push_back(c.get());
    }
    objects_.push_back(std::move(o));
  }
  if (!begun_) return;
  std::vector<GameObject*> adopted;
  collectTree(root, adopted);
  for (GameObject* o : adopted)
    for (auto& c : o->components_) enableComponent(*c);
}

}  // namespace engine
