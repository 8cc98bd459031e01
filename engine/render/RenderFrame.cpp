#include "engine/render/RenderFrame.h"

namespace engine {

void RenderFrame::clear() {
  // Keeps the vectors' storage: a frame is rebuilt every frame.
  opaque.clear();
  outlines.clear();
  transparent.clear();
  decals.clear();
  lines.clear();
  particles.clear();
  ui.clear();
  uiBatches.clear();
  hasCamera = false;
  culled = 0;
}

}  // namespace engine
