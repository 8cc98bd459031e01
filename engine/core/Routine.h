#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

// What a routine waits for before it goes on.
struct WaitSeconds {
  float seconds;  // engine time, scaled
};
struct WaitRealSeconds {
  float seconds;  // unscaled
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

// A coroutine hosted by a component: `co_await WaitSeconds{2}`, `co_await NextFrame{}`.
// It runs to its first wait when started and ends with its host.
class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Seconds, RealSeconds, Frame, Until };
    Wait wait = Wait::None;
    double resumeAt = 0.0;
    int resumeFrame = 0;
    std::function<bool()> until;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  // True when its wait is over and it should be resumed this frame.
  bool ready() const;
  void resume();

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
