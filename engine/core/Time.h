#pragma once

namespace engine {

// Engine time: scaled by the time scale and advanced by the frame loop. Real time is the unscaled sum of
// frame times, so a headless run with a fixed frame time is deterministic.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  static float time() { return inFixedStep_ ? fixedTime_ : time_; }
  static float deltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float fixedTime() { return fixedTime_; }
  static double realtimeSinceStartup() { return realTime_; }
  static float timeScale() { return timeScale_; }
  static void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  static int frameCount() { return frameCount_; }
  static bool inFixedStep() { return inFixedStep_; }

  // Driven by the frame loop.
  static void reset();
  static void beginFrame(float realDelta);
  static void endFrame() { ++frameCount_; }
  static void beginFixedStep();
  static void endFixedStep() { inFixedStep_ = false; }

 private:
  static inline float time_ = 0.0f;
  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline float fixedTime_ = 0.0f;
  static inline double realTime_ = 0.0;
  static inline float timeScale_ = 1.0f;
  static inline int frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
