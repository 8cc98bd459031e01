/*
 * Wraps SceneLoader and SceneList so that a DataError is logged issue by issue and becomes 0, -1,
 * false or null. Index overloads resolve to a path first and then join the string overload. A
 * blocking load goes straight to the runtime, while a background load is shared between the caller
 * and a SceneLoadPump in the current scene, which works on it after the late updates until it
 * reports activation.
 */
#include "engine/data/Scenes.h"

#include <vector>

#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSystem.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneList.h"
#include "engine/data/SceneLoader.h"

namespace engine {
namespace {

// Lives in the current scene: after the late updates it gives each background load its share of the
// frame and hands finished ones to the runtime.
class SceneLoadPump : public SceneSystem {
 public:
  explicit SceneLoadPump(Scene&) {}
  void add(std::shared_ptr<SceneLoad> load) { loads_.push_back(std::move(load)); }
  void afterLateUpdate() override {
    Runtime* runtime = Runtime::current();
    if (!runtime) return;
    FrameProfile::Section phase("scene load");
    // A load is advanced before it is asked to activate, so activate sees the work done in this
    // same frame. Returning true drops the pump's share; a pointer kept by the caller still holds
    // the object.
    std::erase_if(loads_, [&](const std::shared_ptr<SceneLoad>& l) {
      l->advance();
      return l->activate(*runtime);
    });
  }

 private:
  std::vector<std::shared_ptr<SceneLoad>> loads_;
};

void logIssues(const DataError& e) {
  for (const DataIssue& i : e.issues()) log::error(i.text());
}

}  // namespace

int Scenes::count() {
  try {
    return SceneList::read(Resources::dataDir()).count();
  } catch (const DataError& e) {
    logIssues(e);
    return 0;
  }
}

int Scenes::buildIndexOf(const std::string& name) {
  try {
    return SceneList::read(Resources::dataDir()).indexOf(name);
  } catch (const DataError& e) {
    logIssues(e);
    return -1;
  }
}

bool Scenes::load(int buildIndex) {
  try {
    return load(SceneLoader(Resources::dataDir()).resolve(buildIndex));
  } catch (const DataError& e) {
    logIssues(e);
    return false;
  }
}

bool Scenes::load(const std::string& nameOrPath) {
  Runtime* runtime = Runtime::current();
  if (!runtime) {
    log::error("no runtime to load scene \"" + nameOrPath + "\" into");
    return false;
  }
  try {
    const SceneLoader loader(Resources::dataDir());
    // The new scene is fully loaded before replaceScene is called, so a DataError leaves the
    // runtime untouched.
    runtime->replaceScene(loader.load(loader.resolve(nameOrPath)));
    return true;
  } catch (const DataError& e) {
    logIssues(e);
    return false;
  }
}

std::shared_ptr<SceneLoad> Scenes::loadAsync(int buildIndex) {
  try {
    return loadAsync(SceneLoader(Resources::dataDir()).resolve(buildIndex));
  } catch (const DataError& e) {
    logIssues(e);
    return nullptr;
  }
}

std::shared_ptr<SceneLoad> Scenes::loadAsync(const std::string& nameOrPath) {
  std::string path;
  try {
    path = SceneLoader(Resources::dataDir()).resolve(nameOrPath);
  } catch (const DataError& e) {
    logIssues(e);
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>(Resources::dataDir(), path);
  // With no current scene there is no pump to hold the load, and nothing here advances it.
  if (Runtime* runtime = Runtime::current(); runtime && runtime->scene())
    runtime->scene()->system<SceneLoadPump>().add(load);
  return load;
}

}  // namespace engine
