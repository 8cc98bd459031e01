#pragma once

#include <functional>
#include <string>

namespace engine {

// The browser owns the frame loop: the game runs one frame per display frame (requestAnimationFrame) and
// the start-up code returns to the page. Everything the frames use must outlive the start-up call.
// Outside the browser build `available()` is false and nothing here does anything.
class BrowserLoop {
 public:
  static constexpr bool available() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return false;
#endif
  }

  // Calls `frame` with the seconds since the previous frame from now on, and returns at once. A long gap
  // (a paused loop, a stalled tab) counts as one short frame, so the game never jumps ahead.
  static void start(std::function<void(float seconds)> frame);
  // A hidden page stops the loop; shown again, it goes on where it was.
  static void pause();
  static void resume();
  static bool paused();

  // Answers the page's window.vorlaithDrive(commandJson): one command line in, one reply line out.
  static void setCommandHandler(std::function<std::string(const std::string&)> handler);

  // The longest step a frame is given.
  static constexpr float kMaxFrameSeconds = 0.1f;
};

}  // namespace engine
