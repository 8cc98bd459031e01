#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

// --check-levels: the data lint of every level, then each played level won by the bot from a fresh store
// with the first upgrade level's mortar. Prints the faults and a table (level, enemies, budget, shots
// needed) and returns the exit code: 1 when anything failed.
class LevelChecker {
 public:
  struct Row {
    std::string path;
    int level = 0;
    int enemies = 0;
    int budget = 0;
    int shots = -1;  // -1: not played
    bool ok = false;
    std::string why;  // the first fault, or why the bot did not win
  };

  // The content folder's game scene, or `scenePath` in it.
  static int run(const std::string& dataDir, std::uint64_t seed, std::ostream& out,
                 const std::string& scenePath = {});
  // The data lint alone (no level played), for --check-data: prints each fault of the game scene's levels
  // and returns how many there were.
  static int lint(const std::string& dataDir, std::ostream& out);
  // Plays one level from a fresh store: its record number is stored as the level to play.
  static Row solve(const std::string& dataDir, const std::string& scenePath, int level, std::uint64_t seed,
                   const std::vector<std::string>& tutorialKeys);

  // Every tutorial step's key in the scene.
  static std::vector<std::string> tutorialKeys(engine::Scene& scene);
  // A fresh store and services as a returning player has them on this level: the first upgrade level,
  // the first shot ever fired (no aiming preview) and the tutorial chain done, so no hint stands in the
  // way and the barrel tilts from the first shot.
  static void returningPlayer(int level, const std::vector<std::string>& tutorialKeys);
};

}  // namespace app
