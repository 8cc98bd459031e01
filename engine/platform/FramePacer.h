#pragma once

#include <functional>

namespace engine {

// Spaces frames evenly at a target rate by sleeping until each one is due. A frame that comes late sets
// the next deadline from now, so a stall never turns into a burst of quick frames.
class FramePacer {
 public:
  using Clock = std::function<double()>;      // seconds
  using Sleep = std::function<void(double)>;  // seconds

  FramePacer();                      // the steady clock and the thread's sleep
  explicit FramePacer(Sleep sleep);  // the steady clock and a sleep that may end early (an input wakes it)
  FramePacer(Clock now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

  // Waits until the next frame is due at `fps` frames a second (no wait when fps <= 0) and returns the
  // seconds since the previous frame began (0 for the first). A wait cut short starts the next period
  // from then, so a frame woken by input is not followed by a long one.
  double wait(int fps);

 private:
  Clock now_;
  Sleep sleep_;
  double last_ = -1.0;
  double due_ = -1.0;
  double period_ = 0.0;  // the one due_ was set with
};

}  // namespace engine
