#include "engine/platform/BrowserLoop.h"

#include <algorithm>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine {
namespace {

struct BrowserLoopState {
  std::function<void(float)> frame;
  std::function<std::string(const std::string&)> commands;
  double lastMs = -1.0;
  bool paused = false;
  std::string reply;  // kept until the page has read it
  // The game's own work per frame (input, update, drawing calls), for the page's performance report.
  long long frames = 0;
  double workMs = 0.0, maxWorkMs = 0.0;
};

BrowserLoopState& loopState() {
  static BrowserLoopState s;
  return s;
}

#if defined(__EMSCRIPTEN__)
void tick() {
  BrowserLoopState& s = loopState();
  const double now = emscripten_get_now();
  const float seconds = s.lastMs < 0.0 ? 1.0f / 60.0f
                                       : std::clamp(static_cast<float>((now - s.lastMs) / 1000.0), 0.0f,
                                                    BrowserLoop::kMaxFrameSeconds);
  s.lastMs = now;
  if (s.frame) s.frame(seconds);
  const double work = emscripten_get_now() - now;
  ++s.frames;
  s.workMs += work;
  s.maxWorkMs = std::max(s.maxWorkMs, work);
}
#endif

}  // namespace

void BrowserLoop::start(std::function<void(float)> frame) {
  loopState().frame = std::move(frame);
#if defined(__EMSCRIPTEN__)
  // Not an endless loop in C++: start-up returns, so no stack unwinds over the caller's objects.
  emscripten_set_main_loop(tick, 0, 0);
#endif
}

void BrowserLoop::pause() {
  BrowserLoopState& s = loopState();
  if (s.paused) return;
  s.paused = true;
#if defined(__EMSCRIPTEN__)
  emscripten_pause_main_loop();
#endif
}

void BrowserLoop::resume() {
  BrowserLoopState& s = loopState();
  if (!s.paused) return;
  s.paused = false;
  s.lastMs = -1.0;
#if defined(__EMSCRIPTEN__)
  emscripten_resume_main_loop();
#endif
}

bool BrowserLoop::paused() {
  return loopState().paused;
}

void BrowserLoop::setCommandHandler(std::function<std::string(const std::string&)> handler) {
  loopState().commands = std::move(handler);
}

}  // namespace engine

#if defined(__EMSCRIPTEN__)
// The frames run and their work since the last call: {"frames":N,"meanMs":M,"maxMs":X}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vorlaith_frame_work() {
  engine::BrowserLoopState& s = engine::loopState();
  const double mean = s.frames > 0 ? s.workMs / static_cast<double>(s.frames) : 0.0;
  s.reply = "{\"frames\":" + std::to_string(s.frames) + ",\"meanMs\":" + std::to_string(mean) +
            ",\"maxMs\":" + std::to_string(s.maxWorkMs) + "}";
  s.frames = 0;
  s.workMs = s.maxWorkMs = 0.0;
  return s.reply.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* vorlaith_drive(const char* command) {
  engine::BrowserLoopState& s = engine::loopState();
  s.reply = s.commands ? s.commands(command ? command : "")
                       : std::string(R"({"ok":false,"error":"the game has not started"})");
  return s.reply.c_str();
}
#endif
