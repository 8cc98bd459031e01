#pragma once

#include <array>
#include <glm/glm.hpp>
#include <limits>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;

// The rectangle of a UI element, laid out against its parent's rectangle (Unity-style anchors):
//  - anchorMin / anchorMax: fractions of the parent rectangle where the element's corners are pinned;
//  - sizeDelta: the size beyond the anchored span (with equal anchors, simply the size);
//  - pivot: the point of the element (fractions of its own size) that its position places;
//  - anchoredPosition: the pivot's offset from the anchor point (anchors blended by the pivot).
// Units are canvas units. Rotation and scale come from the object's Transform, whose local position this
// component keeps in step: the anchored position is the truth while the parent's size changes, and a move
// made through the Transform (a marker placed at a screen point, a slider strip dragged) is taken over as
// the new anchored position. When data gives no anchored position, the Transform's position stands.
class RectTransform : public Component {
 public:
  const glm::vec2& anchorMin() const { return anchorMin_; }
  const glm::vec2& anchorMax() const { return anchorMax_; }
  const glm::vec2& pivot() const { return pivot_; }
  const glm::vec2& sizeDelta() const { return sizeDelta_; }
  glm::vec2 anchoredPosition() const;

  void setAnchorMin(const glm::vec2& a);
  void setAnchorMax(const glm::vec2& a);
  void setAnchors(const glm::vec2& min, const glm::vec2& max);
  void setPivot(const glm::vec2& p);
  void setSizeDelta(const glm::vec2& s);
  void setAnchoredPosition(const glm::vec2& p);
  // The size, keeping the anchors (sizeDelta follows); one axis (0 = x, 1 = y) or both.
  void setSize(int axis, float size);
  void setSize(const glm::vec2& size);

  // The rectangle in its own units, relative to the pivot: (x, y) is the lower-left corner.
  Rect rect() const;
  glm::vec2 size() const { return rect().size(); }
  // Own units to screen pixels (a 2D affine matrix) through the transforms and the canvas scale.
  glm::mat3 screenMatrix() const;
  // Corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
  std::array<glm::vec2, 4> screenCorners() const;
  // Bounding box of the corners in screen pixels.
  Rect screenRect() const;
  // The same box in canvas units from the canvas's lower-left corner.
  Rect canvasRect() const;
  bool containsScreenPoint(const glm::vec2& p) const;
  // The canvas this element belongs to (on its own object or above), or null.
  Canvas* canvas() const;

  // Brings the Transform's local position in line with the anchored position and the parent's current
  // rectangle. The UI system calls it every frame; setters call it at once.
  void applyPosition();
  // The same, and rect(), given the rectangle the parent lays this one out in (what parentRect() finds):
  // the UI system's walk down a tree hands it on instead of working it out again from the root.
  void applyPosition(const Rect& parentRect);
  Rect rect(const Rect& parentRect) const;
  // The rectangle this one is laid out in: the parent's, a root canvas's, or the screen's outside a canvas.
  Rect parentRect() const;
  // What a layout group does to a child in one step: pinned at `anchor` with the given size and anchored
  // position, laid out in `parentRect` (what parentRect() finds), as the three setters in turn would.
  void place(const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& anchoredPosition,
             const Rect& parentRect);

  // Positions are applied before any creation callback, so code reading a local position at creation
  // (a slider capturing its rest position) sees the laid-out one.
  void inject(Container&) override { applyPosition(); }

 private:
  friend void registerUiComponents();

  static constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

  // Its object's canvas when that is a root canvas (which places itself), else null; asked several times
  // per element and frame, so kept while the scene's structure stays.
  Canvas* ownRootCanvas() const;
  glm::vec2 anchorReference() const { return anchorReference(parentRect()); }
  glm::vec2 anchorReference(const Rect& parentRect) const;
  // Takes over a position written through the Transform since the last apply; the parent's rectangle
  // when the caller has it.
  void adoptTransformMove(const Rect* parentRect = nullptr);
  glm::vec2 anchoredPosition(const Rect* parentRect) const;
  // A change of the layout values: moves made through the Transform first count, then it applies.
  template <class F>
  void edit(F change) {
    adoptTransformMove();
    change();
    applyPosition();
  }

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  glm::vec2 anchoredPosition_{kUnset, kUnset};
  glm::vec2 applied_{0.0f};           // the local position last written
  glm::vec2 appliedReference_{0.0f};  // the anchor point it was written against
  bool hasApplied_ = false;
  mutable Canvas* ownRootCanvas_ = nullptr;
  mutable unsigned long long ownRootCanvasVersion_ = 0;
};

}  // namespace engine
