/*
 * Drives the engine through recorded frames and compares the outcome with what was recorded. For
 * each index prepare() comes first, then feed() and the runtime frame; the input stage calls back
 * into onFrame(), the same point at which Recorder took its scene name and check. `current_` ties
 * these steps together: prepare() sets it, and feed(), onFrame() and the load gate read it. The
 * first difference is kept in `diverged_`, and report() adds the comparison of the end.
 */
#include "app/Replayer.h"

#include "app/GameProbe.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoad.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace app {

using nlohmann::json;

Replayer::Replayer(const Recording& recording, engine::Runtime& runtime, GameProbe& probe,
                   Recorder::Check check, std::string content)
    : recording_(recording),
      runtime_(runtime),
      probe_(probe),
      check_(std::move(check)),
      content_(std::move(content)) {
  // Recorder assigns this same callback, so whichever object is constructed later receives the
  // frames.
  engine::Input::instance().onFrameApplied = [this](const std::vector<engine::InputEvent>&) { onFrame(); };
  // A background load ends in the frame whose next line names the new scene.
  engine::SceneLoad::setActivationGate([this] {
    const std::size_t next = current_ + 1;
    return next < recording_.frames.size() && recording_.frames[next].scene.has_value();
  });
}

Replayer::~Replayer() {
  engine::Input::instance().onFrameApplied = nullptr;
  engine::SceneLoad::setActivationGate(nullptr);
}

// The size is recorded only when it changes, so the search goes back from `frame` to the nearest
// line that has one: with sizes in frames 0 and 10, frame 7 takes that of frame 0. If none is
// found the screen stays as it is.
void Replayer::applyScreen(std::size_t frame) const {
  // The latest size given up to this frame.
  for (std::size_t i = frame + 1; i-- > 0;) {
    if (i >= recording_.frames.size()) continue;
    if (const auto& s = recording_.frames[i].screen) {
      engine::Screen::setSize((*s)[0].get<int>(), (*s)[1].get<int>(),
                              static_cast<float>((*s)[2].get<double>()));
      return;
    }
  }
}

bool Replayer::prepare(std::size_t frame) {
  if (frame >= recording_.frames.size()) return false;
  // Must be set before feed() and the runtime frame, which would otherwise work on the previous
  // line.
  current_ = frame;
  const Recording::Frame& f = recording_.frames[frame];
  for (const json& act : f.acts) {
    if (act.contains("sliders") && act["sliders"].is_array() && act["sliders"].size() == 2 &&
        runtime_.scene())
      probe_.setSliders(*runtime_.scene(), act["sliders"][0].get<float>(), act["sliders"][1].get<float>());
  }
  // Counted when prepared; report() compares it with the number of frames to tell a full run from
  // one stopped early.
  replayed_ = frame + 1;
  return true;
}

// The size is set before the events, so they are applied on the screen they were recorded with.
void Replayer::feed() {
  if (current_ >= recording_.frames.size()) return;
  applyScreen(current_);
  auto& input = engine::Input::instance();
  for (const engine::InputEvent& e : recording_.frames[current_].events) input.feed(e);
}

void Replayer::onFrame() {
  // Once the run has gone another way, later differences mostly follow from the first, so nothing
  // more is compared.
  if (diverged_ || current_ >= recording_.frames.size()) return;
  const Recording::Frame& f = recording_.frames[current_];
  const std::string scene = runtime_.scene() ? runtime_.scene()->name() : "";
  // A line without a scene name means no change, not an empty name. The return skips the state
  // check, whose difference would only hide the cause.
  if (f.scene && *f.scene != scene) {
    diverge(current_, json{{"scene", *f.scene}}, json{{"scene", scene}}, "the scene");
    return;
  }
  if (f.check) {
    const json now = Recording::check(check_(runtime_.scene()));
    // Comparing the digests is enough to detect a change; the full fields are passed on so the
    // report can name them.
    if (now["sum"] != (*f.check)["sum"]) diverge(current_, *f.check, now, "the state");
  }
}

// The time is the sum of the frame times before `frame`: at 0.5 s each, frame 3 gives 1.5. For the
// end comparison `frame` is the frame count, so the whole recording is summed. "sum" is left out
// of the differing fields because it changes with any of them.
void Replayer::diverge(std::size_t frame, json recorded, json replayed, const std::string& what) {
  double time = 0.0;
  for (std::size_t i = 0; i < frame && i < recording_.frames.size(); ++i) time += recording_.frames[i].dt;
  json differs = json::array();
  for (auto it = recorded.begin(); it != recorded.end(); ++it)
    if (it.key() != "sum" && (!replayed.contains(it.key()) || replayed[it.key()] != it.value()))
      differs.push_back(it.key());
  diverged_ = json{{"frame", frame},    {"time", time},         {"what", what},
                   {"fields", differs}, {"recorded", recorded}, {"replayed", replayed}};
}

json Replayer::run() {
  for (std::size_t i = 0; prepare(i); ++i) {
    feed();
    runtime_.frame(frameTime(i));
  }
  return report();
}

json Replayer::report() {
  json out{{"replay", nullptr}, {"frames", recording_.frames.size()}, {"replayed", replayed_}};
  // Recorded on other content, a replay is expected to diverge; it says so.
  out["content"] = recording_.header.value("content", "") == content_ ? "same" : "changed";
  if (!recording_.warning.empty()) out["warning"] = recording_.warning;
  bool same = !diverged_;
  if (diverged_) out["diverged"] = *diverged_;
  // The end state can be compared only after every frame ran and if the recording has an end line.
  if (const auto& end = recording_.end; end && replayed_ == recording_.frames.size()) {
    const json check = Recording::check(check_(runtime_.scene()));
    // An earlier divergence is not overwritten, so the report keeps the first one.
    if (!diverged_ && end->contains("check") && (*end)["check"]["sum"] != check["sum"]) {
      diverge(recording_.frames.size(), (*end)["check"], check, "the state at the end");
      out["diverged"] = *diverged_;
      same = false;
    }
    const bool store = end->value("prefs", json::object()) == Recording::storeContents();
    const bool analytics = end->value("analytics", json::array()) == Recording::analyticsEvents();
    out["store"] = store ? "same" : "differs";
    out["analytics"] = analytics ? "same" : "differs";
    if (!store) out["storeReplayed"] = Recording::storeContents();
    // A differing store or analytics list is enough for "diverged", even when each state check
    // agreed; the output then has no "diverged" entry, only the two verdicts.
    same = same && store && analytics;
  } else {
    out["store"] = "not recorded";
    out["analytics"] = "not recorded";
  }
  // A window closed before the end: what ran agreed, the rest was not seen.
  if (same && replayed_ < recording_.frames.size()) {
    out["replay"] = "stopped";
    return out;
  }
  out["replay"] = same ? "same" : "diverged";
  return out;
}

}  // namespace app
