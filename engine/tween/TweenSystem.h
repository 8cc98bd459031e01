#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

class Scene;

struct Tween::State {
  Ref<Transform> target;
  int axis = -1;  // -1: all three coordinates, else 0..2
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  float duration = 0.0f;
  float delay = 0.0f;
  double elapsed = 0.0;  // summed in double, so a tween ends on the frame its duration is reached
  Ease ease = Ease::OutQuad;
  bool snapping = false;
  bool started = false;
  bool done = false;
  std::function<void()> onComplete;
  bool ownedCallback = false;
  std::weak_ptr<void> callbackOwner;
};

// Runs the scene's tweens once per frame (the frame loop's tween stage).
class TweenSystem : public SceneSystem {
 public:
  explicit TweenSystem(Scene&) {}

  void afterScheduled() override;

  std::shared_ptr<Tween::State> add(Tween::State state);
  int activeCount() const;
  // A tween that has not finished moves this transform.
  bool animates(const Transform& target) const;
  bool moving() const override { return activeCount() > 0; }

 private:
  void step(Tween::State& tween, float dt);

  std::vector<std::shared_ptr<Tween::State>> tweens_;
};

}  // namespace engine
