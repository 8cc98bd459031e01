/*
 * Derives a frame's counts from its finished lists, drawing nothing; outlines count as draw calls
 * but add no mesh draws or triangles.
 */
#include "engine/render/Renderer.h"

namespace engine {

RenderStats Renderer::statsOf(const RenderFrame& frame) {
  RenderStats s;
  s.drawCalls = frame.drawCalls();
  s.meshDraws = static_cast<int>(frame.opaque.size() + frame.transparent.size());
  s.culled = frame.culled;
  for (const auto* list : {&frame.opaque, &frame.transparent})
    for (const MeshDraw& d : *list) s.triangles += d.mesh->triangleCount(d.chunks, d.coarse);
  // Six corners, two triangles, make one particle.
  s.particles = static_cast<int>(frame.particles.size() / 6);
  s.uiVertices = static_cast<int>(frame.ui.size());
  return s;
}

}  // namespace engine
