/*
 * Resolves a build index to its path through the scene list, then drives a SceneBuild to its end
 * in one call, with faults travelling as DataError until check turns them into a return value.
 */
#include "engine/data/SceneLoader.h"

#include "engine/data/DataError.h"
#include "engine/data/SceneBuild.h"
#include "engine/data/SceneList.h"

namespace engine {

SceneLoader::SceneLoader(std::string dataDir) : dataDir_(std::move(dataDir)) {}

std::unique_ptr<Scene> SceneLoader::load(const std::string& requested,
                                         const std::function<void(float)>& progress) const {
  SceneBuild build(dataDir_, requested);
  // The step that finishes the build ends the loop before its progress is reported, so the 1.0
  // below is the closing call.
  while (!build.stepOnce())
    if (progress) progress(build.progress());
  if (progress) progress(1.0f);
  return build.take();
}

std::unique_ptr<Scene> SceneLoader::load(int buildIndex) const {
  return load(resolve(buildIndex));
}

std::string SceneLoader::resolve(int buildIndex) const {
  const SceneList list = SceneList::read(dataDir_);
  const std::string path = list.path(buildIndex);
  if (path.empty())
    throw DataError(DataIssue{SceneList::kFile, "", "",
                              "no scene with build index " + std::to_string(buildIndex) + " (the list has " +
                                  std::to_string(list.count()) + ")"});
  return path;
}

std::string SceneLoader::resolve(const std::string& nameOrPath) const {
  const SceneList list = SceneList::read(dataDir_);
  const int index = list.indexOf(nameOrPath);
  // An unlisted name is passed on as a path, so a misspelt one is not rejected here.
  return index >= 0 ? list.path(index) : nameOrPath;
}

std::vector<DataIssue> SceneLoader::check(const std::string& path) const {
  try {
    // The built scene is discarded at once; exceptions other than DataError still reach the
    // caller.
    load(path);
  } catch (const DataError& e) {
    return e.issues();
  }
  return {};
}

}  // namespace engine
