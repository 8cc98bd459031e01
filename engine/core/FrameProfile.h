#pragma once

#include <chrono>
#include <vector>

namespace engine {

// Where a frame's time goes, phase by phase, for the browser page's performance record. Off unless a
// frame loop turns it on; off, a phase costs one test of a flag.
class FrameProfile {
 public:
  using Clock = std::chrono::steady_clock;
  // A phase's own time in the frame: nested phases' time is theirs, not their parent's. A phase met
  // several times in a frame adds up. Names are string literals (compared by address).
  struct Phase {
    const char* name;
    double ms;
  };

  static void setEnabled(bool on) { enabled_ = on; }
  static bool enabled() { return enabled_; }
  // Starts a frame's record; the previous one is dropped.
  static void beginFrame();
  static const std::vector<Phase>& phases() { return phases_; }

  // Time from here to its end (or to the next `next`) is the named phase's.
  class Section {
   public:
    explicit Section(const char* name) {
      if (enabled_) open(name);
    }
    ~Section() { close(); }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;
    // Ends this phase and starts another at the same level.
    void next(const char* name) {
      close();
      if (enabled_) open(name);
    }

   private:
    void open(const char* name);
    void close();
    bool active_ = false;
  };

 private:
  struct Open {
    const char* name;
    Clock::time_point start;
    Clock::duration nested;
  };
  static void add(const char* name, Clock::duration spent);

  static inline bool enabled_ = false;
  static inline std::vector<Phase> phases_;
  static inline std::vector<Open> stack_;
};

}  // namespace engine
