/*
 * Runs the camera rig once per late update. Components add and remove themselves in three lists,
 * whose order is the order of enabling. Each pass updates the virtual cameras, then the drivers
 * that read their poses, then gives one winning pose to the brains.
 */
#include "engine/rig/RigSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/StateDrivenCamera.h"
#include "engine/rig/VirtualCamera.h"

namespace engine {
namespace {

// Looks at the direct parent only, and does not ask whether the driver there is enabled: children
// of a disabled driver still do not compete as standalone cameras.
bool underDriver(const VirtualCamera& camera) {
  const Transform* parent = camera.transform().parent();
  return parent && parent->gameObject().getComponent<StateDrivenCamera>() != nullptr;
}

template <class T>
void removeFrom(std::vector<Ref<T>>& list, T& item) {
  // Also sweeps out references whose object is gone.
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.rawPointer() == &item; });
}

template <class T>
void addTo(std::vector<Ref<T>>& list, T& item) {
  // Removing first prevents duplicates and moves a camera that is enabled again to the end, where
  // it wins ties.
  removeFrom(list, item);
  list.emplace_back(&item);
}

}  // namespace

void RigSystem::add(VirtualCamera& camera) {
  addTo(cameras_, camera);
}
void RigSystem::remove(VirtualCamera& camera) {
  removeFrom(cameras_, camera);
}
void RigSystem::add(StateDrivenCamera& driver) {
  addTo(drivers_, driver);
}
void RigSystem::remove(StateDrivenCamera& driver) {
  removeFrom(drivers_, driver);
}
void RigSystem::add(CameraBrain& brain) {
  addTo(brains_, brain);
}
void RigSystem::remove(CameraBrain& brain) {
  removeFrom(brains_, brain);
}

void RigSystem::afterLateUpdate() {
  const float dt = Time::deltaTime();
  for (const Ref<VirtualCamera>& c : cameras_)
    if (c && c->isActiveAndEnabled()) c->updateRig(dt);

  StateDrivenCamera* driver = nullptr;
  for (const Ref<StateDrivenCamera>& d : drivers_) {
    if (!d || !d->isActiveAndEnabled()) continue;
    d->updateRig(dt);
    // A driver without a live child cannot win, whatever its priority.
    if (d->liveChild() && d->hasPose() && (!driver || d->priority() >= driver->priority())) driver = d.get();
  }

  CameraPose pose;
  VirtualCamera* live = nullptr;
  if (driver) {
    // During a blend this differs from the live child's own pose.
    pose = driver->pose();
    live = driver->liveChild();
  } else {
    for (const Ref<VirtualCamera>& c : cameras_)
      if (c && c->isActiveAndEnabled() && !underDriver(*c) && (!live || c->priority() >= live->priority()))
        live = c.get();
    if (live) pose = live->pose();
  }
  for (const Ref<CameraBrain>& b : brains_)
    if (b && b->isActiveAndEnabled()) b->apply(live ? &pose : nullptr, live);
  moved_ = live != lastLive_ ||
           (live && (pose.position != lastPose_.position || pose.rotation != lastPose_.rotation ||
                     pose.fieldOfView != lastPose_.fieldOfView));
  // Kept only for comparison in the next pass, never dereferenced.
  lastLive_ = live;
  lastPose_ = pose;
}

}  // namespace engine
