#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/DataIssue.h"

namespace engine {

// Reads scene files of one data folder:
//   {"name": "Game", "executionOrder": {"UIManager": -100, "GameManager": 10}, "objects": [<object>, ...]}
// (objects as described in ObjectExpander.h). The scene comes back built but not begun; the runtime begins
// it when it becomes current. Its build index is its place in scenes/list.json.
class SceneLoader {
 public:
  explicit SceneLoader(std::string dataDir);

  const std::string& dataDir() const { return dataDir_; }

  // Throws DataError listing every fault. `progress` hears 0..1 while the scene is read and built (a
  // SceneBuild, run to the end).
  std::unique_ptr<Scene> load(const std::string& path, const std::function<void(float)>& progress = {}) const;
  // By build index; throws DataError when the index is not in the list.
  std::unique_ptr<Scene> load(int buildIndex) const;
  // The scene file for a build index or a name from the list, or a path as it stands.
  std::string resolve(const std::string& nameOrPath) const;
  std::string resolve(int buildIndex) const;

  // Every fault of a scene file, without throwing.
  std::vector<DataIssue> check(const std::string& path) const;

 private:
  std::string dataDir_;
};

}  // namespace engine
