#pragma once

#include <string>
#include <string_view>

namespace engine {

// Paths named in content are relative to the data folder and must stay inside it.
class DataPath {
 public:
  // "templates/./tank.json" → "templates/tank.json". Throws std::invalid_argument for an empty or absolute
  // path and for any ".." step, so content never reads outside its folder.
  static std::string normalize(std::string_view relative);
  static std::string join(const std::string& dataDir, const std::string& relative);
  // "scenes/Game.json" → "Game"
  static std::string stem(const std::string& relative);
};

}  // namespace engine
