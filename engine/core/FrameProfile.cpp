/*
 * Measures nested sections with a stack and sums each one's own time by name until the next
 * beginFrame().
 */
#include "engine/core/FrameProfile.h"

namespace engine {

void FrameProfile::beginFrame() {
  phases_.clear();
  stack_.clear();
}

void FrameProfile::add(const char* name, Clock::duration spent) {
  const double ms = std::chrono::duration<double, std::milli>(spent).count();
  for (Phase& p : phases_)
    if (p.name == name) {
      p.ms += ms;
      return;
    }
  phases_.push_back(Phase{name, ms});
}

void FrameProfile::Section::open(const char* name) {
  active_ = true;
  FrameProfile::stack_.push_back(Open{name, Clock::now(), Clock::duration::zero()});
}

// Does nothing for a section begun while profiling was off.
void FrameProfile::Section::close() {
  if (!active_) return;
  active_ = false;
  // A frame's record may have been restarted under an open section (turned on mid-frame).
  if (FrameProfile::stack_.empty()) return;
  const Open top = FrameProfile::stack_.back();
  FrameProfile::stack_.pop_back();
  const Clock::duration total = Clock::now() - top.start;
  // A 10 ms section with 4 ms nested inside it records 6 ms, then reports the full 10 to its own
  // parent, so no time is counted twice.
  add(top.name, total - top.nested);
  if (!FrameProfile::stack_.empty()) FrameProfile::stack_.back().nested += total;
}

}  // namespace engine
