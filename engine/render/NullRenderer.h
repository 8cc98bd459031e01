#pragma once

#include "engine/render/FrameBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

// The renderer of headless runs: gathers each frame exactly as the GL renderer does and counts it, but
// never touches GL.
class NullRenderer : public Renderer {
 public:
  NullRenderer() : atlas_(1024), builder_(atlas_) {}
  void render(Scene* scene, const UiDrawList* ui) override;
  const RenderFrame& lastFrame() const { return frame_; }

 private:
  TextureAtlas atlas_;
  FrameBuilder builder_;
  RenderFrame frame_;
};

}  // namespace engine
