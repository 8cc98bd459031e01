#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"

namespace engine {
class Scene;
}

namespace app {

// Draws a frame: the scene through the renderer, with the scene's canvases on top.
class SceneDrawer {
 public:
  explicit SceneDrawer(engine::Renderer& renderer) : renderer_(renderer) {}
  void draw(engine::Scene& scene);
  // The same frame, drawn unseen ahead of a scene's first (GlRenderer::warm).
  void warm(engine::Scene& scene);

 private:
  engine::Renderer& renderer_;
  engine::UiDrawList ui_;
};

}  // namespace app
