#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;

// Handle to a running tween of a transform's local position. Tweens advance by engine time after routines
// and delayed calls; a tween whose target is destroyed ends without calling back. Copies share the tween;
// once it has ended every setter does nothing.
class Tween {
 public:
  struct State;

  Tween() = default;

  // From the local position the target has when the tween starts (after its delay) to `to`.
  static Tween moveLocal(Transform& target, const glm::vec3& to, float duration);
  // One coordinate only; the others stay free for whatever else moves them.
  static Tween moveLocalX(Transform& target, float to, float duration);
  static Tween moveLocalY(Transform& target, float to, float duration);
  static Tween moveLocalZ(Transform& target, float to, float duration);

  Tween& setEase(Ease ease);  // OutQuad unless set
  // Written coordinates are rounded to whole units.
  Tween& setSnapping(bool snapping);
  Tween& setDelay(float seconds);
  Tween& onComplete(std::function<void()> action);
  // Skipped when `owner` is gone by the time the tween completes.
  Tween& onComplete(const Object& owner, std::function<void()> action);

  // Stops where it stands, without the completion callback.
  void kill();
  bool active() const;

 private:
  explicit Tween(const std::shared_ptr<State>& state) : state_(state) {}
  static Tween start(Transform& target, int axis, const glm::vec3& to, float duration);

  std::weak_ptr<State> state_;
};

}  // namespace engine
