#include "engine/data/SceneLoad.h"

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"

namespace engine {

SceneLoad::SceneLoad(std::string dataDir, std::string path)
    : dataDir_(std::move(dataDir)), path_(std::move(path)), worker_([this] { run(); }) {}

SceneLoad::~SceneLoad() {
  if (worker_.joinable()) worker_.join();
}

void SceneLoad::run() {
  std::unique_ptr<Scene> scene;
  std::vector<DataIssue> issues;
  try {
    scene = SceneLoader(dataDir_).load(path_, [this](float p) { progress_.store(0.9f * p); });
  } catch (const DataError& e) {
    issues = e.issues();
  } catch (const std::exception& e) {
    issues.push_back(DataIssue{path_, "", "", std::string("loading failed: ") + e.what()});
  }
  {
    std::lock_guard lock(mutex_);
    failed_ = scene == nullptr;
    scene_ = std::move(scene);
    issues_ = std::move(issues);
    progress_.store(0.9f);
    ready_.store(true, std::memory_order_release);
  }
  finished_.notify_all();
}

float SceneLoad::progress() const {
  return done_ ? 1.0f : progress_.load();
}

std::vector<DataIssue> SceneLoad::issues() const {
  if (!ready()) return {};
  std::lock_guard lock(mutex_);
  return issues_;
}

bool SceneLoad::activate(Runtime& runtime) {
  if (done_) return true;
  if (gate_ && allow_) {
    if (!gate_()) return false;
    wait();
  }
  if (!ready() && allow_ && waitWhenAllowed_) wait();
  if (!ready()) return false;
  std::lock_guard lock(mutex_);
  if (failed_) {
    if (!reported_) {
      reported_ = true;
      for (const DataIssue& i : issues_) log::error(i.text());
    }
    return false;
  }
  if (!allow_ || !scene_) return false;
  runtime.replaceScene(std::move(scene_));
  done_ = true;
  return true;
}

void SceneLoad::wait() const {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return ready(); });
}

std::unique_ptr<Scene> SceneLoad::take() {
  if (!ready()) return nullptr;
  std::lock_guard lock(mutex_);
  return std::move(scene_);
}

}  // namespace engine
