/*
 * Turns JSON command lines into frames, input and queries on the running game. A line goes through
 * handle, which checks its shape, to command, which picks the branch by name; reply and run wrap
 * that for string and stream hosts. Commands that play the game queue input first and then call
 * step, so the effect is in place when the answer is written. What concerns the game itself goes
 * to the probe, which may be null and needs a loaded scene.
 */
#include "app/Driver.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "app/Recorder.h"
#include "app/Recording.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

using nlohmann::json;

json fail(const std::string& error) {
  return json{{"ok", false}, {"error", error}};
}

// A required number argument; `error` names it when it is missing or not a number.
bool number(const json& cmd, const char* key, double& out, std::string& error) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_number()) {
    error = std::string("\"") + key + "\" must be a number";
    return false;
  }
  out = it->get<double>();
  if (!std::isfinite(out)) {
    error = std::string("\"") + key + "\" must be finite";
    return false;
  }
  return true;
}

// Long enough for any level; a runaway request must not hang the caller.
constexpr double kMaxAdvanceSeconds = 3600.0;
// One hour at the driver's frame rate: 3600 s at 60 frames each gives 216000.
constexpr long long kMaxFrames = 216000;

}  // namespace

Driver::Driver(engine::Runtime& runtime, GameProbe* probe) : runtime_(runtime), probe_(probe) {}

// The frame is told it lasted 1/60 s whatever the wall clock says, so commands run as fast as the
// machine allows.
void Driver::step() {
  runtime_.frame(kFrameTime);
}

json Driver::handle(const std::string& line) {
  // With exceptions switched off, bad text comes back as a discarded value instead of a throw. The
  // shape test that follows is what lets command() read "cmd" as a string without checking again.
  json cmd = json::parse(line, nullptr, false);
  if (cmd.is_discarded()) return fail("malformed JSON");
  if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string())
    return fail("a command is an object with a \"cmd\" string");
  return command(cmd);
}

json Driver::command(const json& cmd) {
  const std::string name = cmd["cmd"].get<std::string>();
  std::string error;
  if (name == "advance") {
    double seconds = 0;
    if (!number(cmd, "seconds", seconds, error)) return fail(error);
    if (seconds < 0 || seconds > kMaxAdvanceSeconds) return fail("\"seconds\" must be between 0 and 3600");
    // The goal is set in engine time, not in frames: one second takes 60 frames at normal speed
    // and 120 at a time scale of 0.5. The 1e-6 slack keeps rounding in the summed frame times from
    // costing an extra frame. If time stands still, the loop ends at kMaxFrames and still answers
    // ok, so the caller must read "time" to see how far it got.
    const double until = engine::Time::time() + seconds;
    long long frames = 0;
    // Engine time may run slower than frames when the time scale is below 1.
    while (engine::Time::time() < until - 1e-6 && frames < kMaxFrames) {
      step();
      ++frames;
    }
    return json{{"ok", true}, {"frames", frames}, {"time", engine::Time::time()}};
  }
  if (name == "frames") {
    double n = 0;
    if (!number(cmd, "n", n, error)) return fail(error);
    // Numbers arrive as doubles; the range and the whole-number test come before the cast, so 2.5
    // is refused rather than cut to 2.
    if (n < 0 || n > static_cast<double>(kMaxFrames) || n != std::floor(n))
      return fail("\"n\" must be a whole number from 0 to 216000");
    for (long long i = 0; i < static_cast<long long>(n); ++i) step();
    return json{{"ok", true}, {"frames", static_cast<long long>(n)}, {"time", engine::Time::time()}};
  }
  if (name == "click") {
    if (!cmd.contains("path") || !cmd["path"].is_string()) return fail("\"path\" must be a string");
    if (!runtime_.scene()) return fail("no scene");
    // A refused click returns before a frame has run, so an error leaves engine time where it was.
    auto result = runtime_.scene()->system<engine::UiSystem>().click(cmd["path"].get<std::string>());
    if (!result.ok) return fail(result.error);
    // The press and the release are routed in the next frame, as a finger's would be; the reply comes
    // once the click has been handled.
    step();
    while (!engine::Input::instance().script().empty()) step();
    return json{{"ok", true}};
  }
  if (name == "locate") {
    // Where an object is: for the UI, on the screen, so tools can touch it as a finger would.
    if (!cmd.contains("path") || !cmd["path"].is_string()) return fail("\"path\" must be a string");
    if (!runtime_.scene()) return fail("no scene");
    const std::string path = cmd["path"].get<std::string>();
    engine::GameObject* object = runtime_.scene()->find(path);
    if (!object) return fail("no object at \"" + path + "\"");
    const glm::vec3 world = object->transform().position();
    json reply{
        {"ok", true}, {"active", object->activeInHierarchy()}, {"position", {world.x, world.y, world.z}}};
    const auto* r = object->getComponent<engine::RectTransform>();
    if (!r) return reply;  // a scene object: where it is in the world
    runtime_.scene()->system<engine::UiSystem>().layout();
    const engine::Rect own = r->rect();
    // The infinite start values let the first corner set both bounds. All four corners are needed
    // because the matrix may rotate: a rectangle from (-50,-50) to (50,50) turned by 45 degrees
    // sends those two corners to (0,-70.7) and (0,70.7), a width of 0, while the other two bring
    // the true 141.4.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec2 corner :
         {own.min(), own.max(), glm::vec2(own.min().x, own.max().y), glm::vec2(own.max().x, own.min().y)}) {
      const glm::vec2 p(r->screenMatrix() * glm::vec3(corner, 1.0f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // A UI object: its screen rectangle in window pixels, origin bottom-left.
    reply["x"] = lo.x;
    reply["y"] = lo.y;
    reply["width"] = hi.x - lo.x;
    reply["height"] = hi.y - lo.y;
    reply["screen"] = {{"width", engine::Screen::width()}, {"height", engine::Screen::height()}};
    return reply;
  }
  if (name == "pointer") {
    double x = 0, y = 0;
    if (!cmd.contains("phase") || !cmd["phase"].is_string())
      return fail("\"phase\" must be down, move or up");
    if (!number(cmd, "x", x, error) || !number(cmd, "y", y, error)) return fail(error);
    const std::string phase = cmd["phase"].get<std::string>();
    auto& script = engine::Input::instance().script();
    if (phase == "down")
      script.pointerDown(static_cast<float>(x), static_cast<float>(y));
    else if (phase == "move")
      script.pointerMove(static_cast<float>(x), static_cast<float>(y));
    else if (phase == "up")
      script.pointerUp(static_cast<float>(x), static_cast<float>(y));
    else
      return fail("\"phase\" must be down, move or up");
    // An unknown phase has already returned, so it costs no frame. A valid event takes one frame
    // per command, and a drag therefore needs one command for each move.
    script.nextFrame();
    step();
    return json{{"ok", true}};
  }
  if (name == "key") {
    if (!cmd.contains("key") || !cmd["key"].is_string()) return fail("\"key\" must be a key name");
    const engine::Key key = engine::keyFromName(cmd["key"].get<std::string>());
    if (key == engine::Key::Unknown)
      return fail("unknown key \"" + cmd["key"].get<std::string>() +
                  "\" (left, right, up, down, space, tab, escape, enter, backspace, a-z, 0-9)");
    // A missing or non-text phase becomes empty and falls through to the same error as a wrong
    // word.
    const std::string phase =
        cmd.contains("phase") && cmd["phase"].is_string() ? cmd["phase"].get<std::string>() : std::string();
    // As the window's keyboard delivers them: fed to Input, latched at the next frame's start.
    auto& input = engine::Input::instance();
    if (phase == "down" || phase == "up") {
      input.feedKey(key, phase == "down");
      step();
      return json{{"ok", true}};
    }
    if (phase != "tap") return fail("\"phase\" must be down, up or tap");
    // A tap spans two frames, so the game gets one frame with the key down before the release
    // arrives.
    input.feedKey(key, true);
    step();
    input.feedKey(key, false);
    step();
    return json{{"ok", true}};
  }
  if (name == "touches") {
    double n = 0;
    if (!number(cmd, "count", n, error)) return fail(error);
    if (n < 0 || n > 10 || n != std::floor(n)) return fail("\"count\" must be a whole number from 0 to 10");
    engine::Input::instance().script().touches(static_cast<int>(n)).nextFrame();
    step();
    return json{{"ok", true}};
  }
  if (name == "sliders" || name == "predict") {
    double h = 0, v = 0;
    if (!number(cmd, "h", h, error) || !number(cmd, "v", v, error)) return fail(error);
    if (h < 0 || h > 100 || v < 0 || v > 100) return fail("\"h\" and \"v\" are percentages from 0 to 100");
    if (!probe_ || !runtime_.scene()) return fail("the game scene is not running");
    if (name == "sliders") {
      // No frame runs for sliders or predict. The act is recorded only once the sliders were set,
      // and with the same narrowed float values the probe received, so that a replay does not
      // differ by rounding.
      error = probe_->setSliders(*runtime_.scene(), static_cast<float>(h), static_cast<float>(v));
      if (!error.empty()) return fail(error);
      // Not an input event: a recording keeps it as an act of its own, applied before the next frame.
      if (Recorder* recorder = Recorder::active())
        recorder->act({{"sliders",
                        {Recording::exact(static_cast<float>(h)), Recording::exact(static_cast<float>(v))}}});
      return json{{"ok", true}};
    }
    json result = probe_->predict(*runtime_.scene(), static_cast<float>(h), static_cast<float>(v), error);
    if (!error.empty()) return fail(error);
    json reply{{"ok", true}};
    reply.update(result);
    return reply;
  }
  if (name == "state") return state();
  if (name == "prefs") return prefs();
  if (name == "quit") {
    // This only raises the flag: run() still writes this reply before it stops, and other hosts
    // have to ask quitRequested().
    quit_ = true;
    return json{{"ok", true}};
  }
  return fail("unknown command \"" + name + "\"");
}

json Driver::state() {
  json s{{"ok", true}};
  s["frame"] = engine::Time::frameCount();
  s["time"] = engine::Time::time();
  s["scene"] = runtime_.scene() ? runtime_.scene()->name() : "";
  json events = json::array();
  // The event passes through its text form to become a value of the reply's own JSON type.
  for (const auto& e : engine::Services::current().analytics().events())
    events.push_back(json::parse(e.toJson().dump()));
  s["analytics"] = events;
  const auto& haptics = engine::Services::current().haptics();
  s["haptics"] = {{"medium", haptics.count(engine::HapticKind::MediumImpact)},
                  {"heavy", haptics.count(engine::HapticKind::HeavyImpact)},
                  {"success", haptics.count(engine::HapticKind::Success)}};
  json plays = json::array();
  for (const auto& p : engine::Services::current().audio().plays())
    plays.push_back({{"clip", p.clip}, {"time", p.time}, {"gain", p.gain}});
  s["audio"] = plays;
  // The probe writes into the same flat object after the fields above, so a key it shares with
  // them would replace theirs.
  if (probe_ && runtime_.scene()) probe_->describe(*runtime_.scene(), s);
  return s;
}

json Driver::prefs() {
  json values = json::object();
  for (const auto& entry : engine::Prefs::store().entries()) {
    // An entry that is no int32 is taken as a float; std::get throws on a further type, so a new
    // kind of preference needs its own branch here.
    if (const auto* i = std::get_if<std::int32_t>(&entry.value))
      values[entry.key] = *i;
    else
      values[entry.key] = std::get<float>(entry.value);
  }
  return json{{"ok", true}, {"prefs", values}};
}

std::string Driver::reply(const std::string& line) {
  // An indent of -1 keeps the reply on one line, as the protocol needs. The replace handler swaps
  // invalid UTF-8, say in an object name, for a substitute character where dump would otherwise
  // throw.
  return handle(line).dump(-1, ' ', false, json::error_handler_t::replace);
}

int Driver::run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quit_ && std::getline(in, line)) {
    // Blank lines get no reply, so a caller that pairs lines with answers must not count them. The
    // flush after each reply keeps a caller that waits for it from hanging on a full-buffered
    // pipe.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << reply(line) << '\n';
    out.flush();
  }
  return 0;
}

}  // namespace app
