#include "app/WindowMode.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/App.h"
#include "app/Driver.h"
#include "app/GameState.h"
#include "app/Replayer.h"
#include "app/SceneDrawer.h"
#include "app/WarmUpScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/BrowserLoop.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/FrameRest.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/services/Services.h"

namespace app {
namespace {

// What the browser's frames use, kept for as long as the page is open.
struct PageFrames {
  std::unique_ptr<engine::Window> window;
  std::optional<engine::GlRenderer> renderer;
  std::unique_ptr<SceneDrawer> drawer;
  GameState game;
  std::unique_ptr<Driver> driver;
  bool drawn = false;  // the last frame drew a new picture
};

int runInBrowser(engine::Runtime& runtime, std::unique_ptr<engine::Window> window) {
  auto page = std::make_unique<PageFrames>();
  page->window = std::move(window);
  try {
    page->renderer.emplace();
  } catch (const std::runtime_error& e) {
    engine::log::error(e.what());
    return 1;
  }
  page->drawer = std::make_unique<SceneDrawer>(*page->renderer);
  // One frame's code, run on a throwaway scene before the first frame, while the page still shows its
  // loading bar; then the GL's share of it is waited for.
  page->drawer->warm(*makeWarmUpScene());
  page->renderer->finish();
  page->driver = std::make_unique<Driver>(runtime, &page->game);
  PageFrames* frames = page.release();  // lives until the page closes
  engine::Attribution& attribution = engine::Services::current().attribution();
  engine::AudioService& audio = engine::Services::current().audio();
  frames->window->onIconified.subscribe([&attribution, &audio](bool hidden) {
    attribution.setWindowVisible(!hidden);
    audio.setPaused(hidden);
    if (hidden)
      engine::BrowserLoop::pause();
    else
      engine::BrowserLoop::resume();
  });
  runtime.onInput = [frames] {
    frames->window->pollEvents();
    engine::Input::instance().beginFrame();
  };
  // A picture equal to the one shown is not drawn again: the canvas keeps showing it.
  frames->renderer->setSkipUnchanged(true);
  runtime.onRender = [frames](engine::Scene& scene) {
    if (frames->window->takeDamage()) frames->renderer->invalidate();
    frames->drawer->draw(scene);
    frames->drawn = frames->renderer->drewLastFrame();
  };
  // window.vorlaithDrive: the automation commands, answered between frames.
  engine::BrowserLoop::setCommandHandler(
      [frames](const std::string& line) { return frames->driver->handle(line).dump(); });
  // The next scene goes live over a few frames, a few milliseconds of its creation callbacks in each,
  // instead of all in the one frame after the last scene's.
  runtime.setBeginBudget(std::chrono::milliseconds(4));
  runtime.onSceneWarm = [frames](engine::Scene& scene) { frames->drawer->warm(scene); };
  // The same rest as the desktop's: the loop slows down or waits for input when nothing on screen changes.
  engine::BrowserLoop::start(
      [&runtime, frames](float seconds) {
        frames->drawn = false;
        // A frame that began or warmed a scene draws nothing, and the scene's first frame is due next.
        const bool beginning = runtime.sceneBeginning();
        runtime.frame(seconds);
        engine::FrameFacts facts;
        facts.input = engine::Input::instance().hadEvents();
        facts.pictureChanged = frames->drawn;
        facts.moving = beginning || runtime.sceneBeginning() ||
                       (runtime.scene() && runtime.scene()->moving()) ||
                       !frames->renderer->lastFrame().particles.empty();
        return facts;
      },
      [] { return engine::Input::instance().waiting(); });
  return kFramesInBrowser;
}

}  // namespace

std::optional<int> runWindowed(engine::Runtime& runtime, const Options& options, Replayer* replay) {
  const bool capture = !options.screenshot.empty();
  engine::WindowOptions windowOptions;
  windowOptions.visible = !capture;
  std::string why;
  auto window = engine::Window::open(windowOptions, &why);
  if (!window) {
    if (capture) {
      engine::log::error("cannot open a window for the screenshot (" + why + ")");
      return 1;
    }
    engine::log::info(why + "; running headless");
    return std::nullopt;
  }
  if (engine::BrowserLoop::available()) return runInBrowser(runtime, std::move(window));

  std::optional<engine::GlRenderer> renderer;
  try {
    renderer.emplace();
  } catch (const std::runtime_error& e) {
    engine::log::error(e.what());
    return 1;
  }
  renderer->setOffscreen(capture);
  renderer->setSkipUnchanged(!capture);
  renderer->setRedrawChangedArea(!capture);
  runtime.onInput = [&] {
    window->pollEvents();
    // A replay's inputs are the recording's, fed before the frame; the window's own are dropped.
    if (replay) {
      engine::Input::instance().dropFed();
      replay->feed();
    }
    engine::Input::instance().beginFrame();
  };
  SceneDrawer drawer(*renderer);
  bool drawn = false;
  runtime.onRender = [&](engine::Scene& scene) {
    if (window->takeDamage()) renderer->invalidate();
    drawn = capture || !window->iconified();
    if (drawn) drawer.draw(scene);
    drawn = drawn && renderer->drewLastFrame();
  };

  // Resting or slowed down, an input ends the wait at once and is handled in the frame it wakes.
  engine::FrameRest rest;
  bool wakeOnInput = false;
  engine::FramePacer pacer([&](double seconds) {
    if (wakeOnInput)
      window->waitEvents(seconds);
    else
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  });
  const auto start = std::chrono::steady_clock::now();
  int code = 0;
  for (int frame = 0;
       !window->shouldClose() && !stopRequested() && (!options.frames || frame < *options.frames); ++frame) {
    if (replay) {
      if (!replay->prepare(static_cast<std::size_t>(frame))) break;
      const float dt = replay->frameTime(static_cast<std::size_t>(frame));
      pacer.wait(dt > 0.0f ? static_cast<int>(1.0f / dt + 0.5f) : 0);
      drawn = false;
      runtime.frame(dt);
      if (drawn) window->swapBuffers();
      continue;
    }
    // A minimized window keeps the game running slowly rather than spinning.
    const int fps =
        window->iconified() ? 10 : engine::FrameRest::rate(rest.need(), runtime.targetFrameRate());
    wakeOnInput = !capture && rest.need() != engine::FrameNeed::Full;
    drawn = false;
    runtime.frame(capture ? 1.0f / 60.0f : static_cast<float>(pacer.wait(fps)));
    engine::FrameFacts facts;
    facts.now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    facts.input = engine::Input::instance().hadEvents();
    facts.pictureChanged = drawn;
    facts.moving = (runtime.scene() && runtime.scene()->moving()) || !renderer->lastFrame().particles.empty();
    rest.next(facts);
    if (capture && frame + 1 == *options.frames) {
      try {
        renderer->capture().writePng(options.screenshot);
        engine::log::info("screenshot saved to " + options.screenshot);
      } catch (const std::runtime_error& e) {
        engine::log::error(e.what());
        code = 1;
      }
    }
    if (drawn) window->swapBuffers();
  }
  runtime.onInput = nullptr;
  runtime.onRender = nullptr;
  return code;
}

}  // namespace app
