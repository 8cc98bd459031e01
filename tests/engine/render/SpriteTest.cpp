#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

namespace {

using engine::Sprite;

TEST(SpriteTest, GeneratedShapesByName) {
  EXPECT_EQ(Sprite::generated("White"), Sprite::white());
  EXPECT_EQ(Sprite::generated("RoundedRect24"), Sprite::roundedRect(24));
  EXPECT_EQ(Sprite::generated("Circle64"), Sprite::circle(64));
  for (const char* other : {"", "Circle", "Circle-3", "RoundedRect12px", "Square8", "ui/button"})
    EXPECT_EQ(Sprite::generated(other), nullptr) << other;
}

TEST(SpriteTest, RoundedRectangleIsSlicedAtItsCornersWithSoftEdges) {
  const auto s = Sprite::roundedRect(10);
  EXPECT_EQ(s->border(), (engine::SpriteBorder{10, 10, 10, 10}));
  EXPECT_EQ(s->rect().width, 22);
  const engine::Image& image = *s->image();
  EXPECT_EQ(image.pixel(0, 0)[3], 0);      // the corner is cut away
  EXPECT_EQ(image.pixel(11, 11)[3], 255);  // the middle is solid
  EXPECT_EQ(image.pixel(11, 0)[3], 255);   // the straight edge reaches the border
  int partial = 0;                         // pixels on the curve are partly covered
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      if (const int a = image.pixel(x, y)[3]; a > 0 && a < 255) ++partial;
  EXPECT_GT(partial, 5);
}

TEST(SpriteTest, CircleFillsItsDiameter) {
  const auto s = Sprite::circle(20);
  const engine::Image& image = *s->image();
  EXPECT_EQ(image.width(), 20);
  EXPECT_EQ(image.pixel(10, 10)[3], 255);
  EXPECT_EQ(image.pixel(0, 0)[3], 0);
  EXPECT_GT(image.pixel(0, 10)[3], 100);  // the leftmost column at mid-height is mostly inside
}

}  // namespace
