/*
 * Turns each co_await in a routine into a recorded wait, and tells the scheduler when that wait is
 * over. await_transform stores the kind of wait and its end in the promise and suspends; ready
 * compares them with the clock, and resume runs on to the next wait.
 */
#include "engine/core/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Game logic throws nothing; an escaping exception is a bug, and swallowing it would hide it.
  std::fputs("engine: exception escaped a routine\n", stderr);
  std::terminate();
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = Wait::Seconds;
  resumeAt = static_cast<double>(Time::time()) + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = Wait::RealSeconds;
  resumeAt = Time::realtimeSinceStartup() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::Frame;
  resumeFrame = Time::frameCount() + 1;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = Wait::Until;
  until = std::move(w.condition);
  return {};
}

bool Routine::ready() const {
  if (done()) return false;
  const promise_type& p = handle_.promise();
  switch (p.wait) {
    case promise_type::Wait::None:
      return true;
    case promise_type::Wait::Seconds:
      // The tolerance absorbs rounding: a wait ending at 3.5 is over at 3.4999995 already, not a
      // frame later.
      return static_cast<double>(Time::time()) >= p.resumeAt - 1e-6;
    case promise_type::Wait::RealSeconds:
      return Time::realtimeSinceStartup() >= p.resumeAt - 1e-6;
    case promise_type::Wait::Frame:
      return Time::frameCount() >= p.resumeFrame;
    case promise_type::Wait::Until:
      return !p.until || p.until();
  }
  return true;
}

void Routine::resume() {
  if (done()) return;
  // Cleared before running, because the next co_await writes its own wait into the same promise
  // during handle_.resume().
  handle_.promise().wait = promise_type::Wait::None;
  handle_.resume();
}

}  // namespace engine
