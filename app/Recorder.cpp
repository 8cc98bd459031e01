/*
 * Hooks into the input stage and scene changes of a running session and writes one JSON line for
 * each applied frame. The constructor writes the header before it installs the hooks, so no frame
 * line can come first. onFrame then builds its line from the waiting acts, the scene flag, the
 * last written screen size and, now and then, a state check; finish() adds the closing totals.
 */
#include "app/Recorder.h"

#include <cmath>
#include <stdexcept>

#include "app/Recording.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace app {

using nlohmann::json;

Recorder::Recorder(const std::filesystem::path& file, json header, engine::Runtime& runtime, Check check)
    : out_(file, std::ios::binary | std::ios::trunc),
      file_(file),
      runtime_(runtime),
      check_(std::move(check)) {
  if (!out_) throw std::runtime_error(file.string() + ": cannot be written");
  header["recording"] = "vorlaith";
  header["version"] = Recording::kVersion;
  header["prefs"] = Recording::storeContents();
  write(header);
  active_ = this;
  // The callback holds `this`, so the destructor has to clear it.
  engine::Input::instance().onFrameApplied = [this](const std::vector<engine::InputEvent>& events) {
    onFrame(events);
  };
  // The earlier hook is called from the new one and put back by the destructor, so its owner goes
  // on hearing of scene changes.
  previousSceneHook_ = runtime_.onSceneChanged;
  runtime_.onSceneChanged = [this](engine::Scene& scene) {
    sceneChanged_ = true;
    if (previousSceneHook_) previousSceneHook_(scene);
  };
}

Recorder::~Recorder() {
  engine::Input::instance().onFrameApplied = nullptr;
  runtime_.onSceneChanged = previousSceneHook_;
  if (active_ == this) active_ = nullptr;
}

void Recorder::write(const json& line) {
  // With `replace`, invalid UTF-8 becomes a replacement character; the default handler would throw
  // in the middle of a session.
  out_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
  out_.flush();
}

void Recorder::onFrame(const std::vector<engine::InputEvent>& events) {
  json line{{"f", frame_}, {"dt", Recording::exact(engine::Time::unscaledDeltaTime())}};
  if (!events.empty()) {
    json in = json::array();
    for (const auto& e : events) in.push_back(Recording::encode(e));
    line["in"] = in;
  }
  if (!acts_.empty()) {
    line["act"] = acts_;
    acts_ = json::array();
  }
  using engine::Screen;
  if (Screen::width() != width_ || Screen::height() != height_ || Screen::pixelRatio() != ratio_) {
    width_ = Screen::width();
    height_ = Screen::height();
    ratio_ = Screen::pixelRatio();
    line["screen"] = json::array({width_, height_, Recording::exact(ratio_)});
  }
  if (sceneChanged_) {
    sceneChanged_ = false;
    line["scene"] = runtime_.scene() ? runtime_.scene()->name() : "";
  }
  // The state as the last frame left it, about once a second of frame time.
  const auto second = static_cast<long long>(std::floor(elapsed_));
  // Starting from -1, the first frame is checked. With frames of 0.4 s the time before them is 0,
  // 0.4, 0.8, 1.2, so frames 0 and 3 carry a check. A frame longer than a second still gives only
  // one.
  if (second > lastSecond_) {
    lastSecond_ = second;
    line["check"] = Recording::check(check_(runtime_.scene()));
  }
  elapsed_ += engine::Time::unscaledDeltaTime();
  ++frame_;
  write(line);
}

void Recorder::finish() {
  // Recording::read rejects a line after the end line, so a second call must write nothing.
  if (finished_) return;
  finished_ = true;
  write(json{{"end",
              {{"frames", frame_},
               {"check", Recording::check(check_(runtime_.scene()))},
               {"prefs", Recording::storeContents()},
               {"analytics", Recording::analyticsEvents()}}}});
}

}  // namespace app
