#include "app/WindowMode.h"

#include <stdexcept>
#include <string>

#include "app/SceneDrawer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/services/Services.h"

namespace app {

std::optional<int> runWindowed(engine::Runtime& runtime, const Options& options) {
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
  engine::Attribution& attribution = engine::Services::current().attribution();
  engine::AudioService& audio = engine::Services::current().audio();
  window->onIconified.subscribe([&attribution, &audio](bool iconified) {
    attribution.setWindowVisible(!iconified);
    audio.setPaused(iconified);
  });
  runtime.onInput = [&] {
    window->pollEvents();
    engine::Input::instance().beginFrame();
  };
  SceneDrawer drawer(*renderer);
  runtime.onRender = [&](engine::Scene& scene) {
    if (capture || !window->iconified()) drawer.draw(scene);
  };

  engine::FramePacer pacer;
  int code = 0;
  for (int frame = 0; !window->shouldClose() && (!options.frames || frame < *options.frames); ++frame) {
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
