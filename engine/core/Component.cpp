/*
 * Forwards a component's requests to its object and scene, which keep the routines and delayed
 * calls. Apart from setEnabled and isActiveAndEnabled, these methods use object_ unchecked, so
 * they must not be called from a constructor, before the component is attached.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return object_->transform();
}
Scene& Component::scene() const {
  return object_->scene();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // enabled_ already has its new value when the scene is told. Before attachment there is no scene
  // to tell, and only the flag changes.
  if (object_) object_->scene().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && object_ && object_->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
  return scene().addRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
  scene().removeRoutines(*this, id);
}
void Component::stopAllRoutines() {
  scene().removeRoutines(*this, 0);
}

// The delay becomes a due time on the engine clock: 0.5 asked at 12.0 is due at 12.5. This form
// passes a name and no action, invokeAfter the reverse.
void Component::invoke(const std::string& operation, float seconds) {
  scene().addDelayed(*this, static_cast<double>(Time::time()) + seconds, operation, nullptr);
}
void Component::invokeAfter(float seconds, std::function<void()> action) {
  scene().addDelayed(*this, static_cast<double>(Time::time()) + seconds, {}, std::move(action));
}
bool Component::isInvoking(const std::string& operation) const {
  return scene().hasDelayed(*this, operation);
}
void Component::cancelInvoke(const std::string& operation) {
  scene().cancelDelayed(*this, operation);
}

}  // namespace engine
