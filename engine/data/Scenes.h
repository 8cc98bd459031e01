#pragma once

#include <memory>
#include <string>

#include "engine/data/SceneLoad.h"

namespace engine {

// Scene changes for the game, by build index or name from scenes/list.json, in the data folder of
// Resources::dataDir() and the runtime of Runtime::current().
class Scenes {
 public:
  static int count();
  // -1 when the name is not in the list.
  static int buildIndexOf(const std::string& name);

  // Loads now and replaces the current scene at the end of the frame. False, with the faults logged, when
  // the scene does not load (the current one stays).
  static bool load(int buildIndex);
  static bool load(const std::string& nameOrPath);

  // Loads a share of the work each frame; the scene replaces the current one at the end of the first frame
  // after it is built and activation is allowed. Null (faults logged) when the name is not in the list.
  static std::shared_ptr<SceneLoad> loadAsync(int buildIndex);
  static std::shared_ptr<SceneLoad> loadAsync(const std::string& nameOrPath);
};

}  // namespace engine
