#pragma once

#include <string>
#include <vector>

namespace engine {

// The scenes of the build in index order, from <data>/scenes/list.json:
//   {"scenes": ["scenes/Startup.json", "scenes/Game.json"]}
class SceneList {
 public:
  static constexpr const char* kFile = "scenes/list.json";

  // An empty list when the file is absent; throws DataError when it is faulty.
  static SceneList read(const std::string& dataDir);

  int count() const { return static_cast<int>(paths_.size()); }
  // "" outside the list.
  std::string path(int index) const;
  // By file ("scenes/Game.json") or scene name ("Game", the file's stem); -1 when not listed.
  int indexOf(const std::string& nameOrPath) const;

 private:
  std::vector<std::string> paths_;
};

}  // namespace engine
