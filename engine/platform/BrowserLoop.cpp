#include "engine/platform/BrowserLoop.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/FrameProfile.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine {

bool DisplayFrameGate::due(double nowMs, bool inputWaiting) const {
  if (lastMs_ < 0.0 || inputWaiting || rest_.need() == FrameNeed::Full) return true;
  const double period = 1000.0 / FrameRest::rate(rest_.need(), 0);
  return nowMs - lastMs_ >= period - kSlackMs;
}

void DisplayFrameGate::ran(double nowMs, FrameFacts facts) {
  lastMs_ = nowMs;
  facts.now = nowMs / 1000.0;
  rest_.next(facts);
}

namespace {

struct BrowserLoopState {
  BrowserLoop::Frame frame;
  std::function<bool()> inputWaiting;
  std::function<std::string(const std::string&)> commands;
  DisplayFrameGate gate;
  double lastMs = -1.0;
  bool paused = false;
  bool woken = false;  // a command ran between frames
  std::string reply;   // kept until the page has read it
  // The game's own work per frame (input, update, drawing calls) and the frames that drew, for the page's
  // reports.
  long long frames = 0, draws = 0;
  double workMs = 0.0, maxWorkMs = 0.0;
  // Each display frame since the page last read them: when it came, how long after the one before,
  // whether the game ran and where its time went.
  struct Tick {
    double atMs, gapMs, workMs;
    bool ran;
    std::vector<FrameProfile::Phase> phases;
  };
  std::deque<Tick> ticks;
  double lastTickMs = -1.0;
};

// About a minute of display frames at 60 Hz: a page that never reads them keeps no more.
constexpr std::size_t kKeptTicks = 4096;

BrowserLoopState& loopState() {
  static BrowserLoopState s;
  return s;
}

#if defined(__EMSCRIPTEN__)
void tick() {
  BrowserLoopState& s = loopState();
  const double now = emscripten_get_now();
  if (s.ticks.size() == kKeptTicks) s.ticks.pop_front();
  s.ticks.push_back(
      BrowserLoopState::Tick{now, s.lastTickMs < 0.0 ? 0.0 : now - s.lastTickMs, 0.0, false, {}});
  s.lastTickMs = now;
  if (!s.gate.due(now, s.woken || (s.inputWaiting && s.inputWaiting()))) return;
  s.woken = false;
  FrameProfile::beginFrame();
  const float seconds = s.lastMs < 0.0 ? 1.0f / 60.0f
                                       : std::clamp(static_cast<float>((now - s.lastMs) / 1000.0), 0.0f,
                                                    BrowserLoop::kMaxFrameSeconds);
  s.lastMs = now;
  const FrameFacts facts = s.frame ? s.frame(seconds) : FrameFacts{};
  s.gate.ran(now, facts);
  const double work = emscripten_get_now() - now;
  BrowserLoopState::Tick& tick = s.ticks.back();
  tick.ran = true;
  tick.workMs = work;
  tick.phases = FrameProfile::phases();
  ++s.frames;
  if (facts.pictureChanged) ++s.draws;
  s.workMs += work;
  s.maxWorkMs = std::max(s.maxWorkMs, work);
}
#endif

}  // namespace

void BrowserLoop::start(Frame frame, std::function<bool()> inputWaiting) {
  loopState().frame = std::move(frame);
  loopState().inputWaiting = std::move(inputWaiting);
#if defined(__EMSCRIPTEN__)
  FrameProfile::setEnabled(true);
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
  s.woken = true;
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
namespace {

const char* needName(engine::FrameNeed need) {
  switch (need) {
    case engine::FrameNeed::Full:
      return "full";
    case engine::FrameNeed::Ambient:
      return "ambient";
    case engine::FrameNeed::Rest:
      return "rest";
  }
  return "full";
}

}  // namespace

// The game frames run since the last call, the ones that drew, their work and what the next one needs:
// {"frames":N,"draws":D,"meanMs":M,"maxMs":X,"need":"full"|"ambient"|"rest"}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vorlaith_frame_work() {
  engine::BrowserLoopState& s = engine::loopState();
  const double mean = s.frames > 0 ? s.workMs / static_cast<double>(s.frames) : 0.0;
  s.reply = "{\"frames\":" + std::to_string(s.frames) + ",\"draws\":" + std::to_string(s.draws) +
            ",\"meanMs\":" + std::to_string(mean) + ",\"maxMs\":" + std::to_string(s.maxWorkMs) +
            ",\"need\":\"" + needName(s.gate.need()) + "\"}";
  s.frames = s.draws = 0;
  s.workMs = s.maxWorkMs = 0.0;
  return s.reply.c_str();
}

// The display frames since the last call, oldest first: [{"at":ms,"gap":ms,"ran":bool,"work":ms,
// "phases":{"update":ms,...}}, ...]; a phase's time is its own, without the phases inside it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vorlaith_frame_log() {
  engine::BrowserLoopState& s = engine::loopState();
  std::string out = "[";
  for (const engine::BrowserLoopState::Tick& t : s.ticks) {
    if (out.size() > 1) out += ",";
    out += "{\"at\":" + std::to_string(t.atMs) + ",\"gap\":" + std::to_string(t.gapMs) +
           ",\"ran\":" + (t.ran ? "true" : "false") + ",\"work\":" + std::to_string(t.workMs) +
           ",\"phases\":{";
    for (std::size_t i = 0; i < t.phases.size(); ++i)
      out += (i ? ",\"" : "\"") + std::string(t.phases[i].name) + "\":" + std::to_string(t.phases[i].ms);
    out += "}}";
  }
  out += "]";
  s.ticks.clear();
  s.reply = std::move(out);
  return s.reply.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* vorlaith_drive(const char* command) {
  engine::BrowserLoopState& s = engine::loopState();
  s.reply = s.commands ? s.commands(command ? command : "")
                       : std::string(R"({"ok":false,"error":"the game has not started"})");
  s.woken = true;
  return s.reply.c_str();
}
#endif
