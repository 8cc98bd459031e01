/*
 * Checks how a canvas turns a window size into a scale factor, and that transform positions are
 * screen pixels while anchored positions are canvas units. The first test feeds a table straight
 * to scaleFor; the second goes through a scene, where the screen size is set first and layout()
 * then brings the scale and the positions up to date.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using Mode = engine::Canvas::ScaleMode;

struct ScaleCase {
  Mode mode;
  float match;
  glm::vec2 screen;
  float scale;
  glm::vec2 canvasSize;
};

TEST(CanvasTest, ScaleRules) {
  const glm::vec2 ref = engine::Canvas::kReferenceResolution;
  const ScaleCase cases[] = {
      {Mode::Expand, 0, {1080, 1920}, 1.0f, {1080, 1920}},
      {Mode::Expand, 0, {540, 960}, 0.5f, {1080, 1920}},
      {Mode::Expand, 0, {1080, 2400}, 1.0f, {1080, 2400}},        // taller phone: more height
      {Mode::Expand, 0, {1280, 720}, 0.375f, {3413.333f, 1920}},  // landscape window: more width
      {Mode::MatchWidthOrHeight, 0, {1280, 720}, 1280.0f / 1080.0f, {1080, 607.5f}},
      {Mode::MatchWidthOrHeight, 1, {1280, 720}, 0.375f, {3413.333f, 1920}},
      {Mode::MatchWidthOrHeight, 0.5f, {2160, 960}, 1.0f, {2160, 960}},
      {Mode::ConstantPixelSize, 0, {1280, 720}, 1.0f, {1280, 720}},
  };
  for (const ScaleCase& c : cases) {
    // Expand takes the smaller of the two ratios: for 1280×720 they are 1.185 and 0.375, so 0.375.
    // Match 0.5 with ratios 2 and 0.5 has to give 1, which a plain average (1.25) would not.
    const float s = engine::Canvas::scaleFor(c.mode, ref, c.match, c.screen);
    EXPECT_NEAR(s, c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(c.screen.x / s, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(c.screen.y / s, c.canvasSize.y, 1e-2f);
  }
}

class CanvasFixture : public UiFixture {};

TEST_F(CanvasFixture, WorldSpaceBelowTheCanvasIsScreenPixels) {
  engine::Screen::setSize(540, 960);
  ui().layout();
  auto& c = *canvas->getComponent<engine::Canvas>();
  EXPECT_FLOAT_EQ(c.scaleFactor(), 0.5f);
  EXPECT_EQ(canvas->transform().position(), glm::vec3(270, 480, 0));
  // A marker moved to a screen point stands there, whatever the scale.
  engine::RectTransform& marker = element("Marker", nullptr, {0.5f, 0.5f}, {0, 0}, {40, 40});
  marker.transform().setPosition({100, 200, 7});
  ui().layout();
  EXPECT_EQ(marker.screenRect().center(), glm::vec2(100, 200));
  // (100 - 270) / 0.5 = -340 and (200 - 480) / 0.5 = -560; the z of 7 has no effect here.
  EXPECT_EQ(marker.anchoredPosition(), glm::vec2(-340, -560));  // canvas units from the centre
}

}  // namespace
