#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::reset() {
  time_ = 0.0f;
  deltaTime_ = 0.0f;
  unscaledDeltaTime_ = 0.0f;
  fixedTime_ = 0.0f;
  realTime_ = 0.0;
  timeScale_ = 1.0f;
  frameCount_ = 0;
  inFixedStep_ = false;
}

void Time::beginFrame(float realDelta) {
  realDelta = std::max(realDelta, 0.0f);
  realTime_ += realDelta;
  unscaledDeltaTime_ = realDelta;
  // A long stall (debugger, window drag) must not turn into a burst of physics steps.
  deltaTime_ = std::min(realDelta, kMaximumDeltaTime) * timeScale_;
  time_ += deltaTime_;
}

void Time::beginFixedStep() {
  inFixedStep_ = true;
  fixedTime_ += kFixedDeltaTime;
}

}  // namespace engine
