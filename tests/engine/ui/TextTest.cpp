/*
 * Checks that a text's preferred size follows its string, font size and label width. Widths are
 * held to bounds and ratios rather than exact numbers, and each new value is read straight after
 * its setter, with no layout in between.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

class TextTest : public UiFixture {};

TEST_F(TextTest, PreferredSizeFollowsTheTextTheFontSizeAndTheWrapWidth) {
  engine::RectTransform& r = element("Label", nullptr, {0.5f, 0.5f}, {0, 0}, {2000, 100});
  auto& text = r.gameObject().addComponent<engine::Text>();
  text.setFontSize(40);
  text.setText("Level 1");
  const float one = text.preferredWidth();
  text.setText("Level 10");
  const float ten = text.preferredWidth();
  EXPECT_GT(ten, one);
  EXPECT_GT(ten, 40.0f * 3);  // eight characters of a 40 unit font
  EXPECT_LT(ten, 40.0f * 8);
  text.setFontSize(80);
  EXPECT_NEAR(text.preferredWidth(), 2 * ten, 0.5f);

  text.setFontSize(40);
  text.setText("one two three four five six");
  // Taken while the label is still 2000 wide, so this is the height of a single line.
  const float single = text.preferredHeight();
  r.setSize(0, 150);  // a narrow label breaks the words onto lines
  EXPECT_GE(text.preferredHeight(), 3 * single);
  text.setWrap(false);
  EXPECT_FLOAT_EQ(text.preferredHeight(), single);
}

}  // namespace
