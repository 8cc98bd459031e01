#include "engine/platform/FramePacer.h"

#include <chrono>
#include <thread>

namespace engine {

FramePacer::FramePacer()
    : now_([] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
      }),
      sleep_([](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }) {}

double FramePacer::wait(int fps) {
  double now = now_();
  if (last_ < 0.0) {
    last_ = now;
    due_ = fps > 0 ? now + 1.0 / fps : now;
    return 0.0;
  }
  if (fps > 0) {
    const double period = 1.0 / fps;
    if (now < due_) {
      sleep_(due_ - now);
      now = now_();
    }
    // On time: keep the even spacing. Late by more than a frame: start again from now.
    due_ = now - due_ > period ? now + period : due_ + period;
  }
  const double delta = now - last_;
  last_ = now;
  return delta;
}

}  // namespace engine
