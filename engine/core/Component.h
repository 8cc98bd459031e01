#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Container;
class GameObject;
class Scene;
class Transform;
struct Collision;

using RoutineId = unsigned long long;

// Behaviour attached to a GameObject. The scene calls the lifecycle in this order: inject, Awake (first
// activation only), OnEnable, Start (once, before the first Update), Update / FixedUpdate / LateUpdate,
// OnDisable, OnDestroy. Trigger and contact callbacks come from the physics world.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  int instanceId() const { return instanceId_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Routines and delayed calls run on the main thread after Update and end with their host.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  // Delayed invocation of a named operation of this component (engine time).
  void invoke(const std::string& operation, float seconds);
  void invokeAfter(float seconds, std::function<void()> action);
  bool isInvoking(const std::string& operation) const;
  void cancelInvoke(const std::string& operation);

  virtual void inject(Container&) {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // An override never calls these: the scene takes a call that reaches one as a sign that the class has
  // no such callback, and calls it no more.
  virtual void Update() { idle_ |= kIdleUpdate; }
  virtual void FixedUpdate() { idle_ |= kIdleFixedUpdate; }
  virtual void LateUpdate() { idle_ |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* object_ = nullptr;
  int instanceId_ = 0;
  bool enabled_ = true;
  bool injected_ = false;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  static constexpr unsigned char kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
  unsigned char idle_ = 0;      // per-frame callbacks its class leaves to the base
  int order_ = 0;               // execution order of its class
  unsigned long long seq_ = 0;  // creation order in the scene
};

}  // namespace engine
