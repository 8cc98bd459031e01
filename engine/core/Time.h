#pragma once

#include <cstdint>

namespace engine {

// Engine time: scaled by the time scale and advanced by the frame loop. Real time is the unscaled sum of
// frame times, so a headless run with a fixed frame time is deterministic.
//
// Every clock is an integer count of ticks; seconds are derived from it, never summed. A tick divides 1/60,
// 1/120, 1/30 and the fixed step exactly, so frame time and fixed-step time never drift apart and a wait is
// as long after a hundred hours as at start. Frame times are rounded to the tick (1/600000 s).
class Time {
 public:
  using Ticks = std::int64_t;
  static constexpr Ticks kTicksPerSecond = 600'000;
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr Ticks kFixedStepTicks = kTicksPerSecond / 50;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  static double time() { return seconds(inFixedStep_ ? fixedTicks_ : ticks_); }
  static float deltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static double fixedTime() { return seconds(fixedTicks_); }
  static double realtimeSinceStartup() { return seconds(realTicks_); }
  static float timeScale() { return timeScale_; }
  static void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  static int frameCount() { return frameCount_; }
  static bool inFixedStep() { return inFixedStep_; }

  // Driven by the frame loop.
  static void reset();
  // Puts every clock at `seconds` (a session that has been open that long).
  static void startAt(double seconds);
  static void beginFrame(float realDelta);
  static void endFrame() { ++frameCount_; }
  // True while the fixed-step clock is a whole step or more behind the frame clock.
  static bool fixedStepDue() { return fixedTicks_ + kFixedStepTicks <= ticks_; }
  static void beginFixedStep();
  static void endFixedStep() { inFixedStep_ = false; }
  // Drops the part of a step not yet run (a new scene starts its steps from now).
  static void resyncFixedSteps() { fixedTicks_ = ticks_; }

 private:
  static double seconds(Ticks t) { return static_cast<double>(t) / static_cast<double>(kTicksPerSecond); }

  static inline Ticks ticks_ = 0;
  static inline Ticks fixedTicks_ = 0;
  static inline Ticks realTicks_ = 0;
  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline float timeScale_ = 1.0f;
  static inline int frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
