#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace app {

class Driver;

// Plays the game the way a player would, through the automation driver: on each turn it searches the
// sliders with the game's own prediction for a shot that reaches an enemy and no friendly unit (more
// enemies first, then more helpers), puts the sliders there, clicks the fire button, and waits for the
// shot to end; between levels it clicks through the win screen, lets the level map run and clicks the start
// screen's play control. It never calls into the game's logic to act: every action is a click, a slider
// placement or frames.
class Bot {
 public:
  struct Shot {
    int level = 0;   // the displayed level number
    int number = 0;  // 1 for the level's first shot
    int budget = 0;
    float h = 0.0f, v = 0.0f;
    std::vector<std::string> destroyed;  // names of the units that died in this shot
    std::string result;                  // "hit", "miss", "won" or "lost"
  };
  struct LevelResult {
    int level = 0;   // displayed
    int record = 0;  // the level record's own number
    bool won = false;
    int shots = 0;
    int budget = 0;
    float reward = 0.0f;
    float money = 0.0f;
    std::string reason;  // why the level was not won
  };

  // Engine seconds the bot waits for the game before it gives up on a step.
  static constexpr float kShotTimeout = 60.0f;
  static constexpr float kStepTimeout = 30.0f;

  Bot(engine::Runtime& runtime, Driver& driver, std::uint64_t seed);
  ~Bot();

  // Hears every shot as soon as it has ended.
  std::function<void(const Shot&)> onShot;

  // Frames until the game scene runs (the publisher's start-up scene hands over to it).
  bool waitForGame(std::string& error);
  // From wherever the game stands (start screen or play) to the end of the current level.
  LevelResult playLevel();
  // From the win screen through the level map to the next level's start screen.
  bool nextLevel(std::string& error);
  // Plays `levels` levels in a row, printing a line per shot and per level; 0 when every one was won.
  int autoplay(int levels, std::ostream& out);

  // Displayed levels in one round of the level records, as the level manager plays them.
  static int roundLength(engine::Scene& scene);
  static std::string shotLine(const Shot& shot);
  static std::string levelLine(const LevelResult& result);

 private:
  struct Game;
  struct Turn {
    bool fired = false;
    std::string error;
  };
  Turn turn(LevelResult& result);
  // Clicks the button, or says why it can't; runs frames until it can while the game is not ready.
  bool click(const std::string& path, std::string& error);
  bool frames(int n);
  double now() const;
  // The running game's managers, found again only when the scene changed or one of them went.
  const Game& game();

  engine::Runtime& runtime_;
  Driver& driver_;
  std::uint64_t seed_;
  std::unique_ptr<Game> game_;
};

}  // namespace app
