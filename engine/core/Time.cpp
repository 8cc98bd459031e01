/*
 * Moves the frame, fixed and real clocks in whole ticks: beginFrame advances the frame and real
 * ones, and beginFixedStep lets the fixed one catch up.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Time::Ticks toTicks(double seconds) {
  return static_cast<Time::Ticks>(std::llround(seconds * static_cast<double>(Time::kTicksPerSecond)));
}

}  // namespace

void Time::reset() {
  startAt(0.0);
  deltaTime_ = 0.0f;
  unscaledDeltaTime_ = 0.0f;
  timeScale_ = 1.0f;
  frameCount_ = 0;
  inFixedStep_ = false;
}

void Time::startAt(double seconds) {
  ticks_ = toTicks(seconds);
  // Level with the frame clock, so no fixed step is due yet.
  fixedTicks_ = ticks_;
  realTicks_ = ticks_;
}

void Time::beginFrame(float realDelta) {
  realDelta = std::max(realDelta, 0.0f);
  const Ticks real = toTicks(realDelta);
  realTicks_ += real;
  unscaledDeltaTime_ = realDelta;
  // A long stall (debugger, window drag) must not turn into a burst of physics steps.
  const Ticks scaled = toTicks(static_cast<double>(std::min(realDelta, kMaximumDeltaTime)) * timeScale_);
  ticks_ += scaled;
  // Taken from the rounded ticks, so it matches what the clock moved.
  deltaTime_ = static_cast<float>(seconds(scaled));
}

void Time::beginFixedStep() {
  inFixedStep_ = true;
  fixedTicks_ += kFixedStepTicks;
}

}  // namespace engine
