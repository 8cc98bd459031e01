#pragma once

#include "app/SceneDrawer.h"
#include "engine/render/NullRenderer.h"

namespace engine {
class Runtime;
}

namespace app {

// A windowless run's frame hooks, for as long as this lives: scripted input is latched at each frame's
// start, and the null renderer gathers each frame as the GL one would.
class Headless {
 public:
  explicit Headless(engine::Runtime& runtime);
  ~Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  const engine::NullRenderer& renderer() const { return renderer_; }

 private:
  engine::Runtime& runtime_;
  engine::NullRenderer renderer_;
  SceneDrawer drawer_{renderer_};
};

}  // namespace app
