/*
 * Computes an element's rectangle from its anchors, size delta and pivot, and keeps its anchored
 * position in step with the Transform. Sizes are resolved upwards through parentRect until a root
 * canvas, the screen or a plain parent ends the chain. Both the setters and direct Transform moves
 * can place an element, so applied_ and appliedReference_ remember the last placement, which lets
 * a direct move be noticed and adopted. The screen queries map the local rectangle through the
 * world matrix.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

glm::vec2 xy(const glm::vec3& v) {
  return {v.x, v.y};
}

}  // namespace

// Gives the canvas on this object if it is a root canvas, else null. The answer, null included, is
// kept until the scene's structure version differs, so it relies on that version changing whenever
// canvases or parents do.
Canvas* RectTransform::ownRootCanvas() const {
  const unsigned long long version = gameObject().scene().structureVersion();
  if (ownRootCanvasVersion_ != version) {
    Canvas* c = gameObject().getComponent<Canvas>();
    ownRootCanvas_ = c && c->isRootCanvas() ? c : nullptr;
    ownRootCanvasVersion_ = version;
  }
#ifdef VORLAITH_VERIFY_CACHES
  Canvas* c = gameObject().getComponent<Canvas>();
  if (ownRootCanvas_ != (c && c->isRootCanvas() ? c : nullptr)) cacheMismatch("root canvas", typeid(*this));
#endif
  return ownRootCanvas_;
}

Rect RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  if (!parent) {
    // A rectangle outside any canvas lays out against the screen, in pixels.
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  }
  const GameObject& p = parent->gameObject();
  if (const RectTransform* r = p.getComponent<RectTransform>()) {
    if (const Canvas* c = r->ownRootCanvas()) return c->rect();
    return r->rect();
  }
  if (const Canvas* c = p.getComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
  // A parent with neither component ends the search with a default Rect; ancestors further up are
  // not consulted.
  return {};
}

Rect RectTransform::rect() const {
  if (const Canvas* c = ownRootCanvas()) return c->rect();
  return rect(parentRect());
}

Rect RectTransform::rect(const Rect& pr) const {
  if (const Canvas* c = ownRootCanvas()) return c->rect();
  // The delta adds to the span between the anchors: a parent width of 400, anchors 0.25 and 0.75
  // and a delta of 20 give 220. With equal anchors the delta is the size.
  const glm::vec2 size = pr.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  // The pivot is the local origin, so a width of 200 with pivot 0.25 runs from -50 to 150.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::anchorReference(const Rect& pr) const {
  // The reference point lies between the anchors at the pivot's fraction; anchors 0 and 1 with
  // pivot 0.5 give the parent's centre.
  const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.min() + pr.size() * anchor;
}

glm::vec2 RectTransform::anchoredPosition() const {
  return anchoredPosition(nullptr);
}

// Changes no state. Before the first apply, or after a setter, the stored value wins, unless its x
// is NaN, when the Transform's position supplies it. After an apply, a Transform that has left
// applied_ is converted: position 130 against reference 40 gives 90.
glm::vec2 RectTransform::anchoredPosition(const Rect* parentRect) const {
  const glm::vec2 local = xy(transform().localPosition());
  if (!hasApplied_) {
    if (!std::isnan(anchoredPosition_.x)) return anchoredPosition_;
    return local - (parentRect ? anchorReference(*parentRect) : anchorReference());
  }
  // A move since the last apply is measured from the anchor as it stood then, so a parent resized after
  // the move does not shift it.
  return local == applied_ ? anchoredPosition_ : local - appliedReference_;
}

void RectTransform::adoptTransformMove(const Rect* parentRect) {
  // Must come first, since it reads the applied_ and appliedReference_ that the next lines
  // overwrite.
  anchoredPosition_ = anchoredPosition(parentRect);
  applied_ = xy(transform().localPosition());
  appliedReference_ = applied_ - anchoredPosition_;
  hasApplied_ = true;
}

void RectTransform::applyPosition() {
  if (Canvas* c = ownRootCanvas()) {
    c->refresh();
    return;
  }
  applyPosition(parentRect());
}

void RectTransform::applyPosition(const Rect& parentRect) {
  if (Canvas* c = ownRootCanvas()) {
    c->refresh();
    return;
  }
  // Takes in a direct move before the reference changes; otherwise the write below would undo that
  // move.
  adoptTransformMove(&parentRect);
  appliedReference_ = anchorReference(parentRect);
  const glm::vec2 p = appliedReference_ + anchoredPosition_;
  Transform& t = transform();
  // Writing only on a difference avoids making the placements below stale, and z keeps its value.
  if (xy(t.localPosition()) != p) t.setLocalPosition({p.x, p.y, t.localPosition().z});
  // Stored exactly as written, because anchoredPosition detects a move by comparing for equality.
  applied_ = p;
  hasApplied_ = true;
}

// Sets anchors, size and position with a single apply. Both anchors become one point, so the size
// no longer depends on the parent. parentRect is taken as given and must be the real parent's
// rectangle.
void RectTransform::place(const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& anchoredPosition,
                          const Rect& parentRect) {
  if (ownRootCanvas()) {
    // It places itself; the setters keep its values as they would.
    setAnchors(anchor, anchor);
    setSizeDelta(size);
    setAnchoredPosition(anchoredPosition);
    return;
  }
  // The setters' moves in between are overwritten by the last one, which wins over the Transform.
  anchorMin_ = anchorMax_ = anchor;
  sizeDelta_ = size;
  anchoredPosition_ = anchoredPosition;
  hasApplied_ = false;
  applyPosition(parentRect);
}

void RectTransform::setAnchorMin(const glm::vec2& a) {
  edit([&] { anchorMin_ = a; });
}

void RectTransform::setAnchorMax(const glm::vec2& a) {
  edit([&] { anchorMax_ = a; });
}

void RectTransform::setAnchors(const glm::vec2& min, const glm::vec2& max) {
  edit([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::setPivot(const glm::vec2& p) {
  edit([&] { pivot_ = p; });
}

void RectTransform::setSizeDelta(const glm::vec2& s) {
  edit([&] { sizeDelta_ = s; });
}

void RectTransform::setAnchoredPosition(const glm::vec2& p) {
  anchoredPosition_ = p;
  hasApplied_ = false;  // the new value wins over the Transform
  applyPosition();
}

void RectTransform::setSize(int axis, float size) {
  // Any axis other than 0 counts as y.
  const int a = axis == 0 ? 0 : 1;
  glm::vec2 delta = sizeDelta_;
  // Inverts the formula in rect: a wanted width of 220 in a parent of 400 with anchors 0.25 and
  // 0.75 gives a delta of 20. With the anchors apart, the size still follows later changes of the
  // parent.
  delta[a] = size - parentRect().size()[a] * (anchorMax_[a] - anchorMin_[a]);
  setSizeDelta(delta);
}

void RectTransform::setSize(const glm::vec2& size) {
  setSizeDelta(size - parentRect().size() * (anchorMax_ - anchorMin_));
}

glm::mat3 RectTransform::screenMatrix() const {
  // World space under a canvas is screen pixels; z is dropped (the UI is flat).
  const glm::mat4 m = transform().localToWorldMatrix();
  // Keeps the x and y axes and the translation as a 2D affine matrix, so multiplying by (x, y, 1)
  // gives a screen point.
  return glm::mat3(glm::vec3(m[0].x, m[0].y, 0.0f), glm::vec3(m[1].x, m[1].y, 0.0f),
                   glm::vec3(m[3].x, m[3].y, 1.0f));
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const {
  const Rect r = rect();
  const glm::mat3 m = screenMatrix();
  auto at = [&](float x, float y) { return glm::vec2(m * glm::vec3(x, y, 1.0f)); };
  // Lower-left, upper-left, upper-right, lower-right in local terms; a rotation carries the order
  // along.
  return {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
}

// The bounding box of the corners, larger than a rotated element: a square of side 100 turned by
// 45 degrees gives about 141 each way.
Rect RectTransform::screenRect() const {
  const auto c = screenCorners();
  glm::vec2 lo = c[0], hi = c[0];
  for (const glm::vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::canvasRect() const {
  const Rect s = screenRect();
  const Canvas* c = canvas();
  const float k = c ? c->scaleFactor() : 1.0f;
  // Only the unit changes; the origin stays at the screen's corner. At scale 0.5, pixel 270
  // becomes 540.
  return {s.x / k, s.y / k, s.width / k, s.height / k};
}

// Tests the point in local space, so a rotated element is hit by its true shape rather than its
// bounding box.
bool RectTransform::containsScreenPoint(const glm::vec2& p) const {
  const glm::mat3 m = screenMatrix();
  const float det = m[0].x * m[1].y - m[1].x * m[0].y;
  if (std::abs(det) < 1e-12f) return false;  // scaled to nothing
  const glm::vec2 local(glm::inverse(m) * glm::vec3(p, 1.0f));
  return rect().contains(local);
}

Canvas* RectTransform::canvas() const {
  // The walk starts at this object and does not stop at a match, so the outermost canvas wins;
  // null when there is none.
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().getComponent<Canvas>()) found = c;
  return found;
}

}  // namespace engine
