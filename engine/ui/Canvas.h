#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine {

// The root of a screen-space UI. Layout happens in canvas units on a reference resolution (1080×1920,
// portrait); the canvas scale turns them into window pixels. The canvas places its own transform so that
// world space below it is screen pixels with the origin at the lower-left corner: a child moved with
// Transform::setPosition(Camera::worldToScreenPoint(p)) stands over p.
//
// Scale rules:
//  - Expand (default): the whole reference area fits in the window, scale = min(w / 1080, h / 1920); the
//    canvas grows along the other axis (taller phones get more height, landscape windows more width).
//  - MatchWidthOrHeight: scale blends, on a log scale, between matching the width (0) and the height (1).
//  - ConstantPixelSize: one canvas unit is one pixel.
// A canvas is a top-level object of the UI; one under another canvas is an ordinary element.
class Canvas : public Component {
 public:
  enum class ScaleMode { Expand, MatchWidthOrHeight, ConstantPixelSize };
  static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

  ScaleMode scaleMode() const { return scaleMode_; }
  void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float match) { match_ = match; }
  const glm::vec2& referenceResolution() const { return reference_; }
  void setReferenceResolution(const glm::vec2& r) { reference_ = r; }
  // Canvases draw in ascending order, later ones on top; equal orders keep scene order.
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order; }

  // Screen pixels per canvas unit for the current screen.
  float scaleFactor() const;
  static float scaleFor(ScaleMode mode, glm::vec2 reference, float match, glm::vec2 screen);
  // The canvas in its own units: centred on its pivot, screen size / scale.
  Rect rect() const;
  glm::vec2 size() const { return rect().size(); }

  // Places the transform for the current screen size.
  void refresh();
  // True when no canvas stands above this one.
  bool isRootCanvas() const;

  void inject(Container&) override { refresh(); }
  void OnEnable() override;

 private:
  friend void registerUiComponents();

  ScaleMode scaleMode_ = ScaleMode::Expand;
  float match_ = 0.0f;
  glm::vec2 reference_ = kReferenceResolution;
  int sortOrder_ = 0;
};

}  // namespace engine
