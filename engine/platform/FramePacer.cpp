#include "engine/platform/FramePacer.h"

#include <chrono>
#include <thread>

namespace engine {

namespace {

double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

FramePacer::FramePacer()
    : now_(steadySeconds),
      sleep_([](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }) {}

FramePacer::FramePacer(Sleep sleep) : now_(steadySeconds), sleep_(std::move(sleep)) {}

double FramePacer::wait(int fps) {
  double now = now_();
  const double period = fps > 0 ? 1.0 / fps : 0.0;
  if (last_ < 0.0) {
    last_ = now;
    due_ = now + period;
    period_ = period;
    return 0.0;
  }
  if (fps > 0) {
    // A new rate counts from the previous frame, not from a deadline set at the old one.
    if (period != period_) due_ = last_ + period;
    if (now < due_) {
      sleep_(due_ - now);
      now = now_();
    }
    // On time: keep the even spacing. Late by more than a frame, or woken early: start again from now.
    due_ = now - due_ > period || now < due_ ? now + period : due_ + period;
  }
  period_ = period;
  const double delta = now - last_;
  last_ = now;
  return delta;
}

}  // namespace engine
