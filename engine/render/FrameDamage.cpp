/*
 * Finds the screen rectangle in which two frames can differ, so that the rest of a picture can be
 * kept. Settings that reach every pixel are compared first, and a difference there gives the whole
 * screen at once. Draws are then compared index by index, and a changed one grows a DamageBox by
 * both its old and its new extent. Meshes and effects are projected through the camera, while UI
 * vertices are already in pixels. At the end the box is rounded outward and cut to the screen.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A growing box of screen pixels; `full` once something cannot be placed on the screen.
struct DamageBox {
  const RenderFrame& frame;
  bool full = false;
  // Starts inside out, so the first pixel sets all four sides. A box that nothing grew is clamped
  // by damageOf to x0 = width and x1 = 0, which reads as no damage.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;

  void pixel(float x, float y, float margin) {
    x0 = std::min(x0, x - margin);
    y0 = std::min(y0, y - margin);
    x1 = std::max(x1, x + margin);
    y1 = std::max(y1, y + margin);
  }
  void world(const glm::vec3& p, float margin) {
    const glm::vec4 clip = frame.viewProjection * glm::vec4(p, 1.0f);
    // At or behind the eye a point has no place on screen; what it belongs to may cover any of it.
    if (!(clip.w > 1e-4f) || !std::isfinite(clip.x) || !std::isfinite(clip.y)) {
      full = true;
      return;
    }
    // Maps -1..1 to 0..width and 0..height with y upward: on a frame 800 pixels wide, x / w = 0.5
    // lands on 600.
    pixel((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(frame.width),
          (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(frame.height), margin);
  }
  // Bits 0, 1 and 2 of i choose the low or high side in x, y and z, so i = 5 is the corner (hi.x,
  // lo.y, hi.z). The projected corners enclose the mesh only while all of them are in front of the
  // eye, so one that is not ends the loop with `full`.
  void mesh(const Mesh& mesh, const glm::mat4& model, float margin) {
    const glm::vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    for (int i = 0; i < 8 && !full; ++i)
      world(glm::vec3(model * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f)),
            margin);
  }
};

// A pixel or two around every mark covers the rasterizer's rounding.
constexpr float kDamageMargin = 2.0f;

// The equal sizes and camera checked here are what let frameDamage project both frames with one
// matrix.
bool sameSettings(const RenderFrame& a, const RenderFrame& b) {
  return a.width == b.width && a.height == b.height && a.hasCamera == b.hasCamera &&
         a.clearColor == b.clearColor && a.viewProjection == b.viewProjection &&
         a.cameraPosition == b.cameraPosition && a.toLight == b.toLight && a.lightColor == b.lightColor &&
         a.ambient == b.ambient && a.fog == b.fog && a.fogColor == b.fogColor && a.fogStart == b.fogStart &&
         a.fogEnd == b.fogEnd && a.uiBatches == b.uiBatches;
}

// Draws are paired by index. An added or removed draw returns false, since it would shift the
// pairs after it; a mere change of order marks the draws that traded places.
template <class Draw, class Mark>
bool markChangedDraws(const std::vector<Draw>& a, const std::vector<Draw>& b, Mark mark) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i])) {
      mark(a[i]);
      mark(b[i]);
    }
  return true;
}

// One differing vertex marks every quad of the old and new lists, so a single moving particle
// costs the area of all the particles.
void markChangedEffects(DamageBox& box, const std::vector<EffectVertex>& a,
                        const std::vector<EffectVertex>& b) {
  if (a == b) return;
  for (const auto* list : {&a, &b})
    for (const EffectVertex& v : *list) {
      box.world(v.position, kDamageMargin);
      if (box.full) return;
    }
}

// Marks the UI triangles that changed, where they were and where they are; false if the lists' lengths
// differ, which marks everything.
bool markChangedUi(DamageBox& box, const RenderFrame& shown, const RenderFrame& next) {
  if (shown.ui.size() != next.ui.size()) return false;
  for (std::size_t i = 0; i + 2 < next.ui.size(); i += 3) {
    if (shown.ui[i] == next.ui[i] && shown.ui[i + 1] == next.ui[i + 1] && shown.ui[i + 2] == next.ui[i + 2])
      continue;
    for (std::size_t k = i; k < i + 3; ++k) {
      box.pixel(shown.ui[k].position.x, shown.ui[k].position.y, kDamageMargin);
      box.pixel(next.ui[k].position.x, next.ui[k].position.y, kDamageMargin);
    }
  }
  return true;
}

// Rounds outward so that partly touched pixels are included: 10.2 to 20.5 becomes 10 to 21.
FrameDamage damageOf(const DamageBox& box, const RenderFrame& next) {
  const float w = static_cast<float>(next.width), h = static_cast<float>(next.height);
  FrameDamage d;
  d.x0 = static_cast<int>(std::floor(std::clamp(box.x0, 0.0f, w)));
  d.y0 = static_cast<int>(std::floor(std::clamp(box.y0, 0.0f, h)));
  d.x1 = static_cast<int>(std::ceil(std::clamp(box.x1, 0.0f, w)));
  d.y1 = static_cast<int>(std::ceil(std::clamp(box.y1, 0.0f, h)));
  if (d.x1 <= d.x0 || d.y1 <= d.y0) return {};  // unchanged, or changed only off screen
  d.kind = FrameDamage::Kind::Area;
  // An area as large as the screen is reported as Full, which spares the caller the partial path.
  if (d.x0 == 0 && d.y0 == 0 && d.x1 == next.width && d.y1 == next.height) return FrameDamage::full();
  return d;
}

}  // namespace

FrameDamage uiDamage(const RenderFrame& shown, const RenderFrame& next) {
  if (shown.width != next.width || shown.height != next.height || shown.uiBatches != next.uiBatches)
    return FrameDamage::full();
  DamageBox box{next};
  if (!markChangedUi(box, shown, next)) return FrameDamage::full();
  return damageOf(box, next);
}

// Needs `shown` to be the frame whose picture is really on screen, as pixels outside the result
// are taken to be right already.
FrameDamage frameDamage(const RenderFrame& shown, const RenderFrame& next) {
  if (!sameSettings(shown, next)) return FrameDamage::full();
  // The camera's matrices are equal in both, so either frame projects both.
  DamageBox box{next};
  auto meshDraw = [&](const MeshDraw& d) {
    if (!box.full) box.mesh(*d.mesh, d.model, kDamageMargin);
  };
  // Outline width is in pixels and adds to the margin, rounded up: a width of 2.5 marks 2 + 3 = 5
  // pixels round the mesh's corners.
  auto outline = [&](const OutlineDraw& d) {
    if (!box.full) box.mesh(*d.mesh, d.model, kDamageMargin + std::ceil(std::max(d.width, 0.0f)));
  };
  if (!markChangedDraws(shown.opaque, next.opaque, meshDraw) ||
      !markChangedDraws(shown.outlines, next.outlines, outline) ||
      !markChangedDraws(shown.transparent, next.transparent, meshDraw))
    return FrameDamage::full();
  markChangedEffects(box, shown.decals, next.decals);
  markChangedEffects(box, shown.lines, next.lines);
  markChangedEffects(box, shown.particles, next.particles);
  // Once the box is full, later marks were skipped and its sides mean nothing, so this has to come
  // before damageOf reads them.
  if (box.full) return FrameDamage::full();

  if (!markChangedUi(box, shown, next)) return FrameDamage::full();
  return damageOf(box, next);
}

}  // namespace engine
