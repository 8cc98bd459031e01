#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

// Owns the current scene and runs frames in the engine's fixed order:
// input (the onInput hook, then systems' input) → fixed steps (FixedUpdate, physics, contacts) → Update →
// routines and delayed calls → tweens → animators → LateUpdate → camera rig → render → deferred destroys →
// scene change.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this process, for components that change scenes or the frame rate.
  static Runtime* current() { return current_; }

  Scene* scene() const { return scene_.get(); }
  // Replaces the current scene at once and begins the new one.
  void setScene(std::unique_ptr<Scene> scene);
  // Replaces it at the end of the current frame.
  void replaceScene(std::unique_ptr<Scene> scene);
  bool sceneChangePending() const { return pending_ != nullptr; }
  // The object's tree moves into every later scene instead of being destroyed with this one.
  void keepAcrossScenes(GameObject& root);

  void frame(float realDelta);

  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  std::function<void()> onInput;
  std::function<void(Scene&)> onRender;
  // Called after a scene became current (the platform layer re-attaches its cameras and canvases).
  std::function<void(Scene&)> onSceneChanged;

 private:
  void applyPendingScene();

  static inline Runtime* current_ = nullptr;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> pending_;
  std::vector<Ref<GameObject>> kept_;
  int targetFrameRate_ = 60;
};

}  // namespace engine
