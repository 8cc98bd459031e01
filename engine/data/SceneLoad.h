#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/DataIssue.h"
#include "engine/data/SceneBuild.h"

namespace engine {

// A scene loaded in the background of the current one: built a few milliseconds of work per frame on
// the main thread (no thread, so the web build needs none), it replaces the current scene through
// activate() once built and activation is allowed; a start-up scene holds it back with
// setAllowSceneActivation(false).
class SceneLoad {
 public:
  // The loading work a frame does: most of a 60 Hz frame stays with the scene that plays meanwhile.
  static constexpr std::chrono::milliseconds kFrameBudget{4};

  SceneLoad(std::string dataDir, std::string path);
  SceneLoad(const SceneLoad&) = delete;
  SceneLoad& operator=(const SceneLoad&) = delete;

  const std::string& path() const { return path_; }
  // 0..0.9 while reading and building; 0.9 once built and waiting; 1 once handed to the runtime.
  float progress() const;
  bool isDone() const { return done_; }
  // Built, or failed to build.
  bool ready() const { return ready_; }
  bool failed() const { return ready_ && failed_; }
  // Faults of a failed load (empty until ready).
  const std::vector<DataIssue>& issues() const { return issues_; }

  bool allowSceneActivation() const { return allow_; }
  void setAllowSceneActivation(bool allow) { allow_ = allow; }

  // The work a frame does for this load: steps until the budget has passed, at least one.
  void setFrameBudget(SceneBuild::Clock::duration budget) { budget_ = budget; }
  // One frame's share of the work; the current scene's loader system calls it every frame.
  void advance() { advance(budget_); }
  void advance(SceneBuild::Clock::duration budget);
  // Does the rest of the work at once (tools and tests).
  void finish();
  // Once built and allowed: hands the scene to the runtime, which replaces the current scene at the end
  // of the frame. True once that has happened. A failed load logs its faults once and stays undone.
  bool activate(Runtime& runtime);

  // When on, an allowed activation finishes the work at once instead of waiting for later frames, so a
  // headless run with a fixed frame time changes scene on the same frame every time.
  static void setWaitWhenAllowed(bool wait) { waitWhenAllowed_ = wait; }
  static bool waitWhenAllowed() { return waitWhenAllowed_; }
  // When set, an allowed activation happens only in a frame the gate accepts, and then finishes the work
  // at once: a replay changes scene in the frame its recording did.
  static void setActivationGate(std::function<bool()> gate) { gate_ = std::move(gate); }
  // The built scene instead of activation (tools and tests); null before it is ready.
  std::unique_ptr<Scene> take();

 private:
  std::string path_;
  SceneBuild build_;
  std::unique_ptr<Scene> scene_;
  std::vector<DataIssue> issues_;
  SceneBuild::Clock::duration budget_ = kFrameBudget;
  bool ready_ = false;
  bool failed_ = false;
  bool allow_ = true;
  bool done_ = false;
  bool reported_ = false;
  static inline bool waitWhenAllowed_ = false;
  static inline std::function<bool()> gate_;
};

}  // namespace engine
