#pragma once

#include <functional>
#include <string>

#include "engine/platform/FrameRest.h"

namespace engine {

// Decides at each display frame whether the game's frame runs there: every display frame while the game
// needs full rate, at the slower rate of an ambient or resting need otherwise, and at once when input is
// waiting or something outside the frames changed the game. Times are milliseconds.
class DisplayFrameGate {
 public:
  // A display frame this close to a slow period's end still takes it, so a 60 Hz display gives 30 and 20
  // a second rather than every third or fourth frame.
  static constexpr double kSlackMs = 4.0;

  bool due(double nowMs, bool inputWaiting) const;
  // A frame ran at `nowMs` and did what `facts` say (their `now` is set here).
  void ran(double nowMs, FrameFacts facts);
  FrameNeed need() const { return rest_.need(); }

 private:
  FrameRest rest_;
  double lastMs_ = -1.0;
};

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

  // What a frame did, for resting (its `now` is filled in by the loop).
  using Frame = std::function<FrameFacts(float seconds)>;

  // Calls `frame` with the seconds since the previous game frame from now on, and returns at once. A long
  // gap (a paused loop, a stalled tab) counts as one short frame, so the game never jumps ahead. When
  // nothing on screen changes the game's frames slow down as on the desktop (DisplayFrameGate); while
  // `inputWaiting` says so, the next display frame runs one.
  static void start(Frame frame, std::function<bool()> inputWaiting);
  // A hidden page stops the loop; shown again, it goes on where it was.
  static void pause();
  static void resume();
  static bool paused();

  // Answers the page's window.vorlaithDrive(commandJson): one command line in, one reply line out. A
  // command may change the game outside its frames, so the next display frame runs one.
  static void setCommandHandler(std::function<std::string(const std::string&)> handler);

  // The longest step a frame is given.
  static constexpr float kMaxFrameSeconds = 0.1f;
};

}  // namespace engine
