/*
 * Checks where row and column groups put their children, by exact screen rectangles. The fixture's
 * group() builds a group of known size with its children, a test sets padding, spacing or
 * alignment, and a rebuild moves the children, which are read back through items. A setter shows
 * in the rectangles after the next rebuild or UI layout, so each test runs one before it reads. On
 * the reference screen a canvas unit is a pixel, and y grows upwards.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::Rect;
using engine::TextAlignment;

class LayoutGroupTest : public UiFixture {
 protected:
  // A 500×300 group at the canvas centre (screen x 290..790, y 810..1110) with children of these sizes.
  template <class Group>
  Group& group(const std::vector<glm::vec2>& sizes) {
    engine::RectTransform& g = element("Group", nullptr, {0.5f, 0.5f}, {0, 0}, {500, 300});
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      engine::RectTransform& c =
          element("Item" + std::to_string(i), &g.gameObject(), {0, 0}, {0, 0}, sizes[i]);
      c.setPivot({0.25f, 0.75f});  // any pivot: the group places the rectangle
      items.push_back(&c);
    }
    return g.gameObject().addComponent<Group>();
  }
  std::vector<Rect> rects() const {
    std::vector<Rect> out;
    for (const engine::RectTransform* r : items) out.push_back(r->screenRect());
    return out;
  }
  // Kept in creation order, which sibling moves do not touch, so items[i] is the same child
  // wherever the group puts it.
  std::vector<engine::RectTransform*> items;
};

TEST_F(LayoutGroupTest, RowPlacesChildrenInSiblingOrderWithSpacingAndPadding) {
  auto& row = group<engine::HorizontalLayoutGroup>({{50, 40}, {80, 40}, {30, 60}});
  row.setPadding(10, 10, 5, 5);
  row.setSpacing(20);
  row.rebuildImmediate();
  // x runs 290 + 10 = 300, 300 + 50 + 20 = 370, 370 + 80 + 20 = 470. The tops line up at 1110 - 5
  // = 1105, so the lower edges differ with the heights: 1105 - 40 and 1105 - 60.
  EXPECT_EQ(rects(), (std::vector<Rect>{{300, 1065, 50, 40}, {370, 1065, 80, 40}, {470, 1045, 30, 60}}));
}

TEST_F(LayoutGroupTest, ColumnRunsTopDown) {
  auto& column = group<engine::VerticalLayoutGroup>({{50, 40}, {80, 40}, {30, 60}});
  column.setSpacing(10);
  column.rebuildImmediate();
  // Going down, each lower edge takes off the spacing and the child's own height: 1110 - 40 =
  // 1070, 1070 - 10 - 40 = 1020, 1020 - 10 - 60 = 950.
  EXPECT_EQ(rects(), (std::vector<Rect>{{290, 1070, 50, 40}, {290, 1020, 80, 40}, {290, 950, 30, 60}}));
}

struct AlignCase {
  TextAlignment alignment;
  float firstX, firstY;  // lower-left of the first child on screen
};

TEST_F(LayoutGroupTest, ChildAlignmentPlacesTheBlockAndEachChildAcross) {
  // Two 100×50 children with 20 between: a 220 wide block in the 500×300 group.
  const AlignCase rowCases[] = {
      {TextAlignment::UpperLeft, 290, 1060},
      {TextAlignment::MiddleCenter, 430, 935},
      {TextAlignment::LowerRight, 570, 810},
  };
  auto& row = group<engine::HorizontalLayoutGroup>({{100, 50}, {100, 50}});
  row.setSpacing(20);
  for (const AlignCase& c : rowCases) {
    row.setChildAlignment(c.alignment);
    row.rebuildImmediate();
    // For the centred case, 290 + (500 - 220) / 2 = 430 and 810 + (300 - 50) / 2 = 935.
    EXPECT_EQ(items[0]->screenRect().min(), glm::vec2(c.firstX, c.firstY)) << static_cast<int>(c.alignment);
    EXPECT_EQ(items[1]->screenRect().x, c.firstX + 120);
  }
}

TEST_F(LayoutGroupTest, ColumnAlignmentBottomAndCentre) {
  auto& column = group<engine::VerticalLayoutGroup>({{100, 50}, {100, 50}});
  column.setSpacing(20);
  column.setChildAlignment(TextAlignment::LowerCenter);  // 120 high block at the bottom
  column.rebuildImmediate();
  // The first child stays above the second even when the block sits at the bottom: 810 + 50 + 20 =
  // 880.
  EXPECT_EQ(items[0]->screenRect().min(), glm::vec2(490, 880));
  EXPECT_EQ(items[1]->screenRect().min(), glm::vec2(490, 810));
}

TEST_F(LayoutGroupTest, SiblingMovesInactiveChildrenAndReversal) {
  // The shell counter's row: a used icon moves to the front, an available one to the end.
  auto& row = group<engine::HorizontalLayoutGroup>({{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}});
  // Gives the item numbers from left to right. With children 10 wide and no spacing the slots
  // start at 290, 300 and so on, so (x - 290) / 10 is the slot. This holds only while all five
  // children are laid out, so the hidden-child check below reads x directly.
  auto order = [&] {
    std::vector<int> byX(items.size());
    std::vector<float> xs;
    for (auto* r : items) xs.push_back(r->screenRect().x);
    for (std::size_t i = 0; i < items.size(); ++i)
      byX[static_cast<std::size_t>((xs[i] - 290) / 10)] = static_cast<int>(i);
    return byX;
  };
  items[4]->transform().setAsFirstSibling();
  items[3]->transform().setAsFirstSibling();
  row.rebuildImmediate();
  EXPECT_EQ(order(), (std::vector<int>{3, 4, 0, 1, 2}));
  items[3]->transform().setAsLastSibling();
  items[4]->transform().setAsLastSibling();
  row.rebuildImmediate();
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3, 4}));

  row.setReverseArrangement(true);
  row.rebuildImmediate();
  EXPECT_EQ(order(), (std::vector<int>{4, 3, 2, 1, 0}));

  row.setReverseArrangement(false);
  items[1]->gameObject().setActive(false);
  row.rebuildImmediate();
  EXPECT_EQ(items[2]->screenRect().x, 300.0f);  // takes the hidden one's place
}

TEST_F(LayoutGroupTest, ControlledSizesShareTheRowAndFillAcrossAndChildrenFollowAtOnce) {
  auto& row = group<engine::HorizontalLayoutGroup>({{10, 10}, {10, 10}});
  engine::RectTransform& badge = element("Badge", &items[1]->gameObject(), {1, 1}, {0, 0}, {20, 20});
  badge.setPivot({1, 1});  // pinned to the item's upper-right corner
  row.setPadding(10, 10, 10, 10);
  row.setSpacing(20);
  row.setControlChildSize(true, true);
  row.rebuildImmediate();
  // 500 less 20 of padding and 20 of spacing leaves 460, so 230 for each child; the height is 300
  // - 20 = 280.
  EXPECT_EQ(rects(), (std::vector<Rect>{{300, 820, 230, 280}, {550, 820, 230, 280}}));
  // Read with no UI layout after the rebuild: the badge already hangs from the resized item's
  // corner at (780, 1100).
  EXPECT_EQ(badge.screenRect(), Rect(760, 1080, 20, 20));
}

TEST_F(LayoutGroupTest, TheUiSystemLaysGroupsOutEveryFrame) {
  auto& column = group<engine::VerticalLayoutGroup>({{50, 40}, {50, 40}});
  ui().layout();
  EXPECT_EQ(items[1]->screenRect().y, 1030.0f);
  column.setSpacing(30);
  items[0]->setSizeDelta({50, 100});
  // frame() calls only Input's beginFrame and the UI's input stage, so the new spacing and size
  // must be picked up there, without a call to layout().
  frame();
  EXPECT_EQ(items[1]->screenRect().y, 1110.0f - 100 - 30 - 40);
}

}  // namespace
