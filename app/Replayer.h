#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/Recorder.h"
#include "app/Recording.h"

namespace engine {
class Runtime;
}

namespace app {

class GameProbe;

// Runs a recording's frames again: before each frame its direct acts, its screen size and its input
// events, then the frame with the recorded frame time; background scene loads change scene in the frames
// they did. Compares every recorded state check as it comes, and at the end the store and the analytics
// events, and reports the first frame where the run went another way.
class Replayer {
 public:
  // `content` is the content hash of the folder replayed on.
  Replayer(const Recording& recording, engine::Runtime& runtime, GameProbe& probe, Recorder::Check check,
           std::string content);
  ~Replayer();
  Replayer(const Replayer&) = delete;
  Replayer& operator=(const Replayer&) = delete;

  // Before frame `frame`: applies its acts; false past the last frame. The caller then runs the frame with
  // frameTime(frame), headless or in a window, and calls feed() in its input stage.
  bool prepare(std::size_t frame);
  // The prepared frame's screen size (the latest recorded) and input events, fed to Input.
  void feed();
  float frameTime(std::size_t frame) const { return recording_.frames[frame].dt; }
  std::size_t frameCount() const { return recording_.frames.size(); }

  // Headless: every frame, then the report.
  nlohmann::json run();
  // After the last frame: the comparison of the end, and the whole report.
  nlohmann::json report();

  bool diverged() const { return diverged_.has_value(); }

 private:
  void onFrame();
  void applyScreen(std::size_t frame) const;
  void diverge(std::size_t frame, nlohmann::json recorded, nlohmann::json replayed, const std::string& what);

  const Recording& recording_;
  engine::Runtime& runtime_;
  GameProbe& probe_;
  Recorder::Check check_;
  std::string content_;
  std::size_t current_ = 0;
  std::size_t replayed_ = 0;
  double elapsed_ = 0.0;
  std::optional<nlohmann::json> diverged_;
};

}  // namespace app
