#pragma once

#include "engine/render/RenderFrame.h"

namespace engine {

class Scene;
class UiDrawList;

// Draws a frame: the scene through its main camera, then the UI on top, to a target Screen::width() ×
// Screen::height() pixels.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void render(Scene* scene, const UiDrawList* ui) = 0;
  // Prepares what render() would draw without showing it (a renderer with nothing to prepare ignores it).
  virtual void warm(Scene*, const UiDrawList*) {}
  const RenderStats& stats() const { return stats_; }

 protected:
  static RenderStats statsOf(const RenderFrame& frame);

  RenderStats stats_;
};

}  // namespace engine
