/*
 * Turns a delayed callback into an engine coroutine that waits, calls the function once and ends.
 */
#include "game/flow/MyExtansion.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {
namespace {

// Parameters are taken by value because the coroutine keeps them in its frame across the wait; a
// reference could dangle by the time of the call.
engine::Routine DelayedCall(std::function<void()> i_function, float i_delay) {
  co_await engine::WaitSeconds{i_delay};
  i_function();
}

}  // namespace

void MyExtansion::Invoke(engine::Component& host, std::function<void()> i_function, float i_delay) {
  host.startRoutine(DelayedCall(std::move(i_function), i_delay));
}

}  // namespace game
