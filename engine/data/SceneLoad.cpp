/*
 * Drives a SceneBuild under a time budget and hands its scene to the runtime. advance() ends in
 * ready_ with either a scene or a list of faults, and activate() acts on that once allowed.
 * DataError and other standard exceptions become issues here instead of reaching the frame loop.
 */
#include "engine/data/SceneLoad.h"

#include "engine/core/Log.h"
#include "engine/data/DataError.h"

namespace engine {

SceneLoad::SceneLoad(std::string dataDir, std::string path) : path_(path), build_(std::move(dataDir), path) {}

void SceneLoad::advance(SceneBuild::Clock::duration budget) {
  if (ready_) return;
  try {
    if (!build_.step(budget)) return;
    scene_ = build_.take();
  } catch (const DataError& e) {
    issues_ = e.issues();
  } catch (const std::exception& e) {
    issues_.push_back(DataIssue{path_, "", "", std::string("loading failed: ") + e.what()});
  }
  failed_ = scene_ == nullptr;
  ready_ = true;
}

void SceneLoad::finish() {
  while (!ready_) advance(SceneBuild::Clock::duration::max());
}

float SceneLoad::progress() const {
  if (done_) return 1.0f;
  return ready_ ? 0.9f : 0.9f * build_.progress();
}

bool SceneLoad::activate(Runtime& runtime) {
  if (done_) return true;
  // An installed gate decides first: while it refuses, even a built scene waits.
  if (gate_ && allow_) {
    if (!gate_()) return false;
    finish();
  }
  if (!ready_ && allow_ && waitWhenAllowed_) finish();
  if (!ready_) return false;
  if (failed_) {
    if (!reported_) {
      reported_ = true;
      for (const DataIssue& i : issues_) log::error(i.text());
    }
    return false;
  }
  // scene_ is null here when take() has already given the scene away.
  if (!allow_ || !scene_) return false;
  runtime.replaceScene(std::move(scene_));
  done_ = true;
  return true;
}

std::unique_ptr<Scene> SceneLoad::take() {
  return std::move(scene_);
}

}  // namespace engine
