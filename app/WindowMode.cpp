#include "app/WindowMode.h"

#include <stdexcept>
#include <string>

#include "app/App.h"
#include "app/Replayer.h"
#include "app/SceneDrawer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/services/Services.h"

namespace app {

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

  std::optional<engine::GlRenderer> renderer;
  try {
    renderer.emplace();
  } catch (const std::runtime_error& e) {
    engine::log::error(e.what());
    return 1;
  }
  renderer->setOffscreen(capture);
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
  runtime.onRender = [&](engine::Scene& scene) {
    if (capture || !window->iconified()) drawer.draw(scene);
  };

  engine::FramePacer pacer;
  int code = 0;
  for (int frame = 0;
       !window->shouldClose() && !stopRequested() && (!options.frames || frame < *options.frames); ++frame) {
    if (replay) {
      if (!replay->prepare(static_cast<std::size_t>(frame))) break;
      const float dt = replay->frameTime(static_cast<std::size_t>(frame));
      pacer.wait(dt > 0.0f ? static_cast<int>(1.0f / dt + 0.5f) : 0);
      runtime.frame(dt);
      window->swapBuffers();
      continue;
    }
    // A minimized window keeps the game running slowly rather than spinning.
    const int fps = window->iconified() ? 10 : runtime.targetFrameRate();
    runtime.frame(capture ? 1.0f / 60.0f : static_cast<float>(pacer.wait(fps)));
    if (capture && frame + 1 == *options.frames) {
      try {
        renderer->capture().writePng(options.screenshot);
        engine::log::info("screenshot saved to " + options.screenshot);
      } catch (const std::runtime_error& e) {
        engine::log::error(e.what());
        code = 1;
      }
    }
    window->swapBuffers();
  }
  runtime.onInput = nullptr;
  runtime.onRender = nullptr;
  return code;
}

}  // namespace app
