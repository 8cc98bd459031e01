#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/DataIssue.h"

namespace engine {

// A scene read and built on a worker thread while the current scene carries on. It replaces the current
// scene only on the main thread, through activate(), once it is built and activation is allowed; a start-up
// scene holds it back with setAllowSceneActivation(false).
class SceneLoad {
 public:
  SceneLoad(std::string dataDir, std::string path);
  ~SceneLoad();
  SceneLoad(const SceneLoad&) = delete;
  SceneLoad& operator=(const SceneLoad&) = delete;

  const std::string& path() const { return path_; }
  // 0..0.9 while reading and building; 0.9 once built and waiting; 1 once handed to the runtime.
  float progress() const;
  bool isDone() const { return done_; }
  // Built, or failed to build.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  bool failed() const { return ready() && failed_; }
  // Faults of a failed load (empty until ready).
  std::vector<DataIssue> issues() const;

  bool allowSceneActivation() const { return allow_; }
  void setAllowSceneActivation(bool allow) { allow_ = allow; }

  // Main thread. Once built and allowed: hands the scene to the runtime, which replaces the current scene at
  // the end of the frame. True once that has happened. A failed load logs its faults once and stays undone.
  bool activate(Runtime& runtime);
  // Blocks until the worker has finished (tools and tests).
  void wait() const;

  // When on, an allowed activation waits for the worker instead of trying again next frame, so a
  // headless run with a fixed frame time changes scene on the same frame every time.
  static void setWaitWhenAllowed(bool wait) { waitWhenAllowed_ = wait; }
  static bool waitWhenAllowed() { return waitWhenAllowed_; }
  // When set, an allowed activation happens only in a frame the gate accepts, and then waits for the
  // worker: a replay changes scene in the frame its recording did. Main thread.
  static void setActivationGate(std::function<bool()> gate) { gate_ = std::move(gate); }
  // The built scene instead of activation (tools and tests); null before it is ready.
  std::unique_ptr<Scene> take();

 private:
  void run();

  std::string dataDir_;
  std::string path_;
  std::atomic<float> progress_{0.0f};
  std::atomic<bool> ready_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable finished_;
  std::unique_ptr<Scene> scene_;
  std::vector<DataIssue> issues_;
  bool failed_ = false;  // written before ready_ is set
  bool allow_ = true;
  bool done_ = false;
  bool reported_ = false;
  std::thread worker_;
  static inline std::atomic<bool> waitWhenAllowed_{false};
  static inline std::function<bool()> gate_;
};

}  // namespace engine
