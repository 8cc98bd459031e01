#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::scaleFor(ScaleMode mode, glm::vec2 reference, float match, glm::vec2 screen) {
  if (mode == ScaleMode::ConstantPixelSize || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  const float sx = screen.x / reference.x, sy = screen.y / reference.y;
  if (mode == ScaleMode::Expand) return std::min(sx, sy);
  // On a log scale, so a window twice as wide and half as tall keeps scale 1 at match 0.5.
  const float m = std::clamp(match, 0.0f, 1.0f);
  return std::exp2(std::log2(sx) * (1.0f - m) + std::log2(sy) * m);
}

float Canvas::scaleFactor() const {
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const float s = scaleFor(scaleMode_, reference_, match_, screen);
  return s > 0.0f ? s : 1.0f;
}

Rect Canvas::rect() const {
  const float s = scaleFactor();
  const float w = static_cast<float>(Screen::width()) / s, h = static_cast<float>(Screen::height()) / s;
  return {-0.5f * w, -0.5f * h, w, h};
}

void Canvas::refresh() {
  Transform& t = transform();
  const float s = scaleFactor();
  const glm::vec3 centre(0.5f * static_cast<float>(Screen::width()),
                         0.5f * static_cast<float>(Screen::height()), 0.0f);
  if (Transform* parent = t.parent()) {
    const glm::vec3 ps = parent->lossyScale();
    t.setPosition(centre);
    t.setRotation(glm::quat(1, 0, 0, 0));
    t.setLocalScale({ps.x != 0.0f ? s / ps.x : s, ps.y != 0.0f ? s / ps.y : s, 1.0f});
    return;
  }
  // Refreshed every frame: writing the same values again would make every placement below stale.
  const glm::quat identity(1, 0, 0, 0);
  const glm::vec3 scale(s, s, 1.0f);
  if (t.localPosition() != centre) t.setLocalPosition(centre);
  if (t.localRotation() != identity) t.setLocalRotation(identity);
  if (t.localScale() != scale) t.setLocalScale(scale);
}

bool Canvas::isRootCanvas() const {
  for (const Transform* p = transform().parent(); p; p = p->parent())
    if (p->gameObject().getComponent<Canvas>()) return false;
  return true;
}

void Canvas::OnEnable() {
  // The system routes the pointer and draws; a scene gets one as soon as it shows a canvas.
  scene().system<UiSystem>();
  refresh();
}

}  // namespace engine
