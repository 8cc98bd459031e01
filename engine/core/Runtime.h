#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

// Owns the current scene and runs frames in the engine's fixed order:
// input (the onInput hook, then systems' input) → fixed steps (FixedUpdate, physics, contacts) → Update →
// routines and delayed calls → tweens → animators → LateUpdate → camera rig → what follows the cameras →
// render → deferred destroys → scene change.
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

  // When set, a scene that replaces another at a frame's end begins over the frames after it, about this
  // much work in each (Scene::beginSome, in begin's order); those frames run only that, draw nothing and
  // advance no clock, and the scene's own frames start once it has begun. Unset: it begins at once.
  void setBeginBudget(std::optional<std::chrono::steady_clock::duration> budget) { beginBudget_ = budget; }
  // The current scene is still beginning over frames and runs none of its own yet.
  bool sceneBeginning() const { return beginning_ || warmDue_; }
  // Called in a frame of its own once such a scene has begun, before the scene's first frame: the
  // platform draws it unseen, so that frame does not prepare all its drawing at once.
  std::function<void(Scene&)> onSceneWarm;

  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  std::function<void()> onInput;
  std::function<void(Scene&)> onRender;
  // Called after a scene became current (the platform layer re-attaches its cameras and canvases).
  std::function<void(Scene&)> onSceneChanged;

 private:
  void applyPendingScene(bool inParts);
  void goOnBeginning(std::chrono::steady_clock::time_point until);

  static inline Runtime* current_ = nullptr;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> pending_;
  std::vector<Ref<GameObject>> kept_;
  // Kept trees on their way into a scene still beginning.
  std::vector<std::vector<std::unique_ptr<GameObject>>> arriving_;
  std::optional<std::chrono::steady_clock::duration> beginBudget_;
  bool beginning_ = false;
  bool warmDue_ = false;
  int targetFrameRate_ = 60;
};

}  // namespace engine
