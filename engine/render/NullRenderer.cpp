/*
 * Builds each frame at the screen's size, counts it, then marks the atlas clean.
 */
#include "engine/render/NullRenderer.h"

#include "engine/platform/Screen.h"

namespace engine {

void NullRenderer::render(Scene* scene, const UiDrawList* ui) {
  builder_.build(scene, ui, Screen::width(), Screen::height(), frame_);
  stats_ = statsOf(frame_);
  atlas_.markClean();
}

}  // namespace engine
