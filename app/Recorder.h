#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/ScriptedInput.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace app {

// Writes the running session as a Recording, frame by frame, as the engine's input stage applies each
// frame's events: the same in a window, headless and in the browser. Every line is flushed as it is
// written, so a session that crashes leaves a file that replays up to the crash.
class Recorder {
 public:
  // The check of the scene's state that replays compare (mode, level, money, shells used, units alive).
  using Check = std::function<nlohmann::json(engine::Scene*)>;

  // `header` gets the store's contents and the screen added. Throws std::runtime_error when the file
  // cannot be written.
  Recorder(const std::filesystem::path& file, nlohmann::json header, engine::Runtime& runtime, Check check);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // The recorder of this process, or null.
  static Recorder* active() { return active_; }

  // A change the automation makes directly rather than through input (the sliders put at a percentage);
  // written with the next frame, to be applied before it.
  void act(nlohmann::json act) { acts_.push_back(std::move(act)); }
  // The end line: the frame count, the state check, the store and the analytics events.
  void finish();

  int frames() const { return frame_; }

 private:
  void onFrame(const std::vector<engine::InputEvent>& events);
  void write(const nlohmann::json& line);

  static inline Recorder* active_ = nullptr;
  std::ofstream out_;
  std::filesystem::path file_;
  engine::Runtime& runtime_;
  Check check_;
  nlohmann::json acts_ = nlohmann::json::array();
  std::function<void(engine::Scene&)> previousSceneHook_;
  bool sceneChanged_ = true;
  int width_ = 0, height_ = 0;
  float ratio_ = 0.0f;
  int frame_ = 0;
  double elapsed_ = 0.0;
  long long lastSecond_ = -1;
  bool finished_ = false;
};

}  // namespace app
