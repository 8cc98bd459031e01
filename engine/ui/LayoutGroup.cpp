/*
 * Places a group's children in a row or column. arrange collects the children that take part,
 * works out the padded inner area and each child's size, then moves a cursor along the main axis
 * and aligns each child across it. rebuildImmediate arranges first, because the subtrees are laid
 * out within the rectangles this gives the children.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Fraction of the free space before the content: x from the left, y from the bottom. Alignments run
// upper row first, left to right.
float alignX(TextAlignment a) {
  // The remainder is the column: value 5 gives 5 % 3 = 2, so 1.0, flush right.
  return 0.5f * static_cast<float>(static_cast<int>(a) % 3);
}

float alignY(TextAlignment a) {
  // The quotient is the row, inverted because y grows upwards: value 7 is in row 2 and gives 0,
  // the bottom.
  return 1.0f - 0.5f * static_cast<float>(static_cast<int>(a) / 3);
}

}  // namespace

void LayoutGroup::setPadding(float left, float right, float top, float bottom) {
  paddingLeft_ = left;
  paddingRight_ = right;
  paddingTop_ = top;
  paddingBottom_ = bottom;
}

void LayoutGroup::setControlChildSize(bool width, bool height) {
  controlChildWidth_ = width;
  controlChildHeight_ = height;
}

void LayoutGroup::arrange() {
  const RectTransform* own = gameObject().getComponent<RectTransform>();
  if (!own) return;
  std::vector<RectTransform*>& items = items_;
  items.clear();
  for (Transform* child : transform().children()) {
    GameObject& o = child->gameObject();
    if (!o.activeSelf() || o.destroying()) continue;
    if (RectTransform* r = o.getComponent<RectTransform>()) items.push_back(r);
  }
  if (reverse_) std::reverse(items.begin(), items.end());
  // Must come before the arithmetic below: size() - 1 would wrap around on an empty list, and the
  // share would divide by zero.
  if (items.empty()) return;

  // Both index the vectors' components, 0 for x and 1 for y, so one code path serves rows and
  // columns.
  const int main = axis(), cross = 1 - main;
  const Rect r = own->rect();
  const glm::vec2 innerMin(r.x + paddingLeft_, r.y + paddingBottom_);
  const glm::vec2 innerSize(std::max(0.0f, r.width - paddingLeft_ - paddingRight_),
                            std::max(0.0f, r.height - paddingTop_ - paddingBottom_));
  const bool control[2] = {controlChildWidth_, controlChildHeight_};
  const float gaps = spacing_ * static_cast<float>(items.size() - 1);
  // An inner width of 320 with three children and spacing 10 leaves 300 after the gaps, so 100
  // each.
  const float share = std::max(0.0f, (innerSize[main] - gaps) / static_cast<float>(items.size()));

  std::vector<glm::vec2>& sizes = sizes_;
  sizes.clear();
  float total = gaps;
  for (RectTransform* item : items) {
    glm::vec2 s = item->rect(r).size();  // the group's rectangle is what each child lies in
    if (control[main]) s[main] = share;
    if (control[cross]) s[cross] = innerSize[cross];
    sizes.push_back(s);
    total += s[main];
  }

  // These fractions split the free length: a row 200 long in an inner width of 300 starts 50 in at
  // align.x 0.5. When the content is too long the free length is negative, and a centred block
  // overhangs both ends.
  const glm::vec2 align(alignX(childAlignment_), alignY(childAlignment_));
  // Rows run left to right, columns top to bottom.
  float cursor = main == 0 ? innerMin.x + (innerSize.x - total) * align.x
                           : innerMin.y + innerSize.y - (innerSize.y - total) * (1.0f - align.y);
  const glm::vec2 anchor(0.0f, 1.0f);
  const glm::vec2 anchorPoint = r.min() + r.size() * anchor;
  for (std::size_t i = 0; i < items.size(); ++i) {
    RectTransform* item = items[i];
    const glm::vec2 s = sizes[i];
    glm::vec2 lowerLeft;
    if (main == 0) {
      lowerLeft.x = cursor;
      cursor += s.x + spacing_;
    } else {
      // In a column the cursor is the next child's top edge, so its height comes off first. From
      // 100, heights 30 and 20 with spacing 5 give lower edges 70 and 45.
      cursor -= s.y;
      lowerLeft.y = cursor;
      cursor -= spacing_;
    }
    lowerLeft[cross] = innerMin[cross] + (innerSize[cross] - s[cross]) * align[cross];
    // place wants the distance from the anchor to the pivot. With the group's left edge at -150, a
    // child 100 wide at that edge with pivot 0.5 gets x = -150 + 50 + 150 = 50.
    item->place(anchor, s, lowerLeft + s * item->pivot() - anchorPoint, r);
  }
}

void LayoutGroup::rebuildImmediate() {
  arrange();
  // Goes through all children, including those arrange skipped.
  for (Transform* child : transform().children()) UiSystem::layoutTree(child->gameObject());
}

}  // namespace engine
