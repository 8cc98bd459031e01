#pragma once

namespace engine {

// Per-scene machinery (physics world, tweens, animators, camera rig) that the frame loop drives at fixed
// points. Systems are made on first use through Scene::system<T>() and live as long as the scene.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void input() {}            // start of the frame, after the platform's input hook: UI routing
  virtual void fixedStep() {}        // after every FixedUpdate of the step
  virtual void afterScheduled() {}   // after routines and delayed calls: tweens
  virtual void animate() {}          // animators and their events
  virtual void afterLateUpdate() {}  // camera rig
  // Whether the system moved or will move something on its own: the frame loop keeps full rate while it does.
  virtual bool moving() const { return false; }
};

}  // namespace engine
