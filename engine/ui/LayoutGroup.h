#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class RectTransform;

// Lays out its element's children in a row or a column, in sibling order: first child left (or top).
// Children that are inactive, or have no RectTransform, take no place. The children's anchors are set to
// the group's upper-left corner and their positions written; their sizes stay unless the group controls
// that axis (main axis: equal shares of the free length; cross axis: the full inner extent).
//
// The UI system lays groups out every frame; rebuildImmediate() does it now, for code that reads the
// children's places right after changing them.
class LayoutGroup : public Component {
 public:
  float spacing() const { return spacing_; }
  void setSpacing(float s) { spacing_ = s; }
  // Canvas units inside the group's rectangle.
  void setPadding(float left, float right, float top, float bottom);
  float paddingLeft() const { return paddingLeft_; }
  float paddingRight() const { return paddingRight_; }
  float paddingTop() const { return paddingTop_; }
  float paddingBottom() const { return paddingBottom_; }
  // Where the children stand in the free space: along the main axis as a block, across it one by one.
  TextAlignment childAlignment() const { return childAlignment_; }
  void setChildAlignment(TextAlignment a) { childAlignment_ = a; }
  bool controlChildWidth() const { return controlChildWidth_; }
  bool controlChildHeight() const { return controlChildHeight_; }
  void setControlChildSize(bool width, bool height);
  // Last child first.
  bool reverseArrangement() const { return reverse_; }
  void setReverseArrangement(bool r) { reverse_ = r; }

  // 0 lays out along x, 1 along y.
  virtual int axis() const = 0;

  // Places the children now, then lays out their own subtrees.
  void rebuildImmediate();
  // Places the children only (the UI system's frame pass then descends into them).
  void arrange();

 private:
  friend void registerUiComponents();

  float spacing_ = 0.0f;
  float paddingLeft_ = 0.0f, paddingRight_ = 0.0f, paddingTop_ = 0.0f, paddingBottom_ = 0.0f;
  TextAlignment childAlignment_ = TextAlignment::UpperLeft;
  bool controlChildWidth_ = false;
  bool controlChildHeight_ = false;
  bool reverse_ = false;
  // Working lists of arrange, kept between frames.
  std::vector<RectTransform*> items_;
  std::vector<glm::vec2> sizes_;
};

}  // namespace engine
