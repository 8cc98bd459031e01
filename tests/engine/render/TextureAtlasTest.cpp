/*
 * Checks how pictures and glyphs are packed into one shared page. Small images of known colour go
 * in, and the returned UV rectangle is turned back into page pixels to see what was copied there.
 * Entry counts show what is reused, and a deliberately small page shows that a sprite without room
 * gets no result until the page is reset.
 */
#include "engine/render/TextureAtlas.h"

#include <gtest/gtest.h>

namespace {

using engine::Image;
using engine::Rect;
using engine::Sprite;
using engine::TextureAtlas;

// Four distinct pixels, 2×2: rows top down red, green / blue, white.
std::shared_ptr<Image> quadrants() {
  auto image = std::make_shared<Image>(2, 2);
  const std::uint8_t colors[4][4] = {
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  // Index i runs along the rows from the top: i = 2 gives column 0, row 1, the blue pixel.
  for (int i = 0; i < 4; ++i) std::copy(colors[i], colors[i] + 4, image->pixel(i % 2, i / 2));
  return image;
}

const std::uint8_t* texel(const TextureAtlas& atlas, glm::vec2 uv) {
  // The cast rounds down, so callers pass the middle of a one-pixel region; an edge could round
  // into the neighbouring pixel.
  return atlas.page().pixel(static_cast<int>(uv.x * atlas.size()), static_cast<int>(uv.y * atlas.size()));
}

TEST(TextureAtlasTest, SpriteRegionsMapToTheirPixels) {
  TextureAtlas atlas(64);
  const auto image = quadrants();
  // The lower-right pixel (white): y counts up from the image's bottom row.
  const Sprite lowerRight(image, Rect(1, 0, 1, 1));
  const auto uv = atlas.sprite(lowerRight);
  ASSERT_TRUE(uv);
  const std::uint8_t* p = texel(atlas, (uv->topLeft + uv->bottomRight) * 0.5f);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 255);
  EXPECT_EQ(p[2], 255);
  const auto top = atlas.sprite(Sprite(image, Rect(0, 1, 1, 1)));  // upper-left: red
  const std::uint8_t* q = texel(atlas, (top->topLeft + top->bottomRight) * 0.5f);
  EXPECT_EQ(q[0], 255);
  EXPECT_EQ(q[1], 0);
  // Both sprites hold the same image pointer, so the second lookup finds the first copy.
  EXPECT_EQ(atlas.entryCount(), 1);  // one image, copied once
  EXPECT_TRUE(atlas.dirty());
}

TEST(TextureAtlasTest, EdgesAreRepeatedIntoTheApron) {
  TextureAtlas atlas(64);
  const auto uv = atlas.sprite(Sprite(quadrants(), Rect(0, 0, 2, 2)));
  ASSERT_TRUE(uv);
  const int x = static_cast<int>(uv->topLeft.x * 64), y = static_cast<int>(uv->topLeft.y * 64);
  // Above the red top-left pixel and left of it: red again.
  EXPECT_EQ(atlas.page().pixel(x, y - 1)[0], 255);
  EXPECT_EQ(atlas.page().pixel(x - 1, y)[0], 255);
  EXPECT_EQ(atlas.page().pixel(x - 1, y - 1)[1], 0);
}

TEST(TextureAtlasTest, GlyphsAreCachedPerFontSizeAndCodePoint) {
  TextureAtlas atlas(256);
  const auto& font = *engine::Font::defaultFont();
  const auto a = atlas.glyph(font, U'A', 20);
  ASSERT_TRUE(a);
  EXPECT_GT(a->width, 0);
  EXPECT_EQ(atlas.entryCount(), 1);
  atlas.glyph(font, U'A', 20);
  EXPECT_EQ(atlas.entryCount(), 1);
  atlas.glyph(font, U'A', 21);
  EXPECT_EQ(atlas.entryCount(), 2);
  // A space has no ink but still yields a glyph of width 0, so an empty result can keep meaning
  // that the page is full.
  const auto space = atlas.glyph(font, U' ', 20);
  ASSERT_TRUE(space);
  EXPECT_EQ(space->width, 0);
}

TEST(TextureAtlasTest, ReportsAFullPageAndStartsAgainAfterReset) {
  TextureAtlas atlas(32);
  auto big = std::make_shared<Image>(20, 20);
  EXPECT_TRUE(atlas.sprite(Sprite(big, Rect(0, 0, 20, 20))));
  auto other = std::make_shared<Image>(20, 20);
  // Two 20-pixel squares need 40 pixels side by side or stacked, and the page has 32.
  EXPECT_FALSE(atlas.sprite(Sprite(other, Rect(0, 0, 20, 20))));
  // Being wider than the page, this one could not fit even an empty page.
  auto huge = std::make_shared<Image>(40, 4);
  EXPECT_FALSE(atlas.sprite(Sprite(huge, Rect(0, 0, 40, 4))));
  atlas.reset();
  EXPECT_EQ(atlas.entryCount(), 0);
  EXPECT_TRUE(atlas.sprite(Sprite(other, Rect(0, 0, 20, 20))));
}

}  // namespace
