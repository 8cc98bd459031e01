#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game {
class Level;
}

namespace app {

// The level checker's data pass over the game scene as loaded: the level numbers, terrains, unit layers,
// explosion areas and helper chains that the game relies on without checking them itself.
class LevelLint {
 public:
  struct Level {
    game::Level* level = nullptr;
    std::string path;  // the level's object
    int number = 0;
    int enemies = 0;     // listed, as the budget counts them
    int budget = 0;      // what the level sets when it is shown
    bool played = true;  // the level manager ever picks this record
    std::vector<std::string> faults;
    std::vector<std::string> warnings;  // reported; the game copes with them
  };
  struct Report {
    std::vector<std::string> faults;  // of the scene as a whole
    std::vector<Level> levels;        // in the level manager's list order
    bool ok() const;
  };

  // Explosion areas are triggers on this layer; the shell ignores any other trigger.
  static constexpr int kExplosionAreaLayer = 7;

  // The scene need not have begun: everything is read from the loaded fields.
  static Report check(engine::Scene& scene);
};

}  // namespace app
