#include "engine/render/UiMesher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Color;
using engine::Rect;
using engine::UiDrawList;

struct Bounds {
  glm::vec2 min{1e9f}, max{-1e9f};
};

Bounds boundsOf(const std::vector<engine::UiVertex>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  Bounds b;
  for (std::size_t i = from; i < std::min(to, v.size()); ++i) {
    b.min = glm::min(b.min, v[i].position);
    b.max = glm::max(b.max, v[i].position);
  }
  return b;
}

class UiMesherTest : public ::testing::Test {
 protected:
  const engine::RenderFrame& mesh(const UiDrawList& list) {
    frame.clear();
    frame.width = 1000;
    frame.height = 800;
    engine::UiMesher(atlas).mesh(list, frame);
    return frame;
  }

  engine::TextureAtlas atlas{512};
  engine::RenderFrame frame;
};

TEST_F(UiMesherTest, ClipRectanglesSplitBatchesAndNest) {
  UiDrawList list;
  list.rect(Rect(0, 0, 10, 10), Color::white());
  list.pushClip(Rect(100, 100, 200, 200));
  list.rect(Rect(0, 0, 10, 10), Color::white());
  list.pushClip(Rect(250, 50, 200, 200));
  list.rect(Rect(0, 0, 10, 10), Color::white());
  list.popClip();
  list.popClip();
  list.pushClip(Rect(5, 5, 5, 5));
  list.popClip();  // an empty run leaves no batch
  list.rect(Rect(0, 0, 10, 10), Color::white());
  mesh(list);
  ASSERT_EQ(frame.uiBatches.size(), 4u);
  EXPECT_FALSE(frame.uiBatches[0].clipped);
  EXPECT_TRUE(frame.uiBatches[1].clipped);
  EXPECT_EQ(frame.uiBatches[1].clip, Rect(100, 100, 200, 200));
  EXPECT_EQ(frame.uiBatches[2].clip, Rect(250, 100, 50, 150));
  EXPECT_FALSE(frame.uiBatches[3].clipped);
  for (const auto& b : frame.uiBatches) EXPECT_EQ(b.vertexCount, 6);
  EXPECT_EQ(frame.drawCalls(), 4);
}

TEST_F(UiMesherTest, SlicedSpritesKeepTheirCornersAtTheCanvasScale) {
  UiDrawList list;
  const auto sprite = engine::Sprite::roundedRect(10);  // borders of 10 sprite pixels
  list.rect(Rect(100, 100, 300, 120), Color::white(), sprite, engine::ImageType::Sliced, 2.0f);
  mesh(list);
  ASSERT_EQ(frame.ui.size(), 9u * 6u);
  const Bounds corner = boundsOf(frame.ui, 0, 6);  // the lower-left piece
  EXPECT_EQ(corner.min, glm::vec2(100, 100));
  EXPECT_EQ(corner.max, glm::vec2(120, 120));
  const Bounds all = boundsOf(frame.ui);
  EXPECT_EQ(all.min, glm::vec2(100, 100));
  EXPECT_EQ(all.max, glm::vec2(400, 220));

  // Smaller than its borders: the corners shrink together and nothing folds over.
  list.clear();
  list.rect(Rect(0, 0, 20, 30), Color::white(), sprite, engine::ImageType::Sliced, 2.0f);
  mesh(list);
  const Bounds small = boundsOf(frame.ui);
  EXPECT_EQ(small.min, glm::vec2(0, 0));
  EXPECT_EQ(small.max, glm::vec2(20, 30));
  for (std::size_t i = 0; i < frame.ui.size(); i += 6) {
    const Bounds piece = boundsOf(frame.ui, i, i + 6);
    EXPECT_GT(piece.max.x, piece.min.x);
    EXPECT_GT(piece.max.y, piece.min.y);
  }
}

TEST_F(UiMesherTest, ATiledSpriteIsOneQuadCountingTiles) {
  auto image = std::make_shared<engine::Image>(40, 10);
  const auto tile = std::make_shared<engine::Sprite>(image, Rect(0, 0, 40, 10));
  UiDrawList list;
  list.rect(Rect(20, 30, 100, 15), Color::white(), tile, engine::ImageType::Tiled, 1.0f);
  mesh(list);
  ASSERT_EQ(frame.ui.size(), 6u);
  ASSERT_EQ(frame.uiBatches.size(), 1u);
  const engine::UiBatch& b = frame.uiBatches[0];
  EXPECT_EQ(b.look, engine::UiLook::Tiled);
  // Each tile shows the sprite's own place in the atlas.
  const auto uv = atlas.sprite(*tile);
  ASSERT_TRUE(uv);
  EXPECT_EQ(b.tile, glm::vec4(uv->topLeft, uv->bottomRight));
  // Tiles count from the lower-left corner: two and a half across, one and a half up, so the cut tiles at
  // the right and top show the picture from its lower-left corner.
  for (const auto& v : frame.ui) {
    const glm::vec2 expected((v.position.x - 20) / 40, (v.position.y - 30) / 10);
    EXPECT_NEAR(v.uv.x, expected.x, 1e-6f);
    EXPECT_NEAR(v.uv.y, expected.y, 1e-6f);
  }
  const Bounds all = boundsOf(frame.ui);
  EXPECT_EQ(all.min, glm::vec2(20, 30));
  EXPECT_EQ(all.max, glm::vec2(120, 45));
}

// Where the picture under an item is plain white it is drawn without it: the plain part of a sliced
// rounded rectangle is its middle, and a circle is all picture.
TEST_F(UiMesherTest, WhiteUnderAnItemDrawsItPlain) {
  using engine::UiLook;
  struct Case {
    const char* what;
    std::shared_ptr<const engine::Sprite> sprite;
    engine::ImageType type;
    int plainQuads, texturedQuads;
  };
  auto grey = std::make_shared<engine::Image>(8, 8);
  for (std::size_t i = 0; i < grey->pixels().size(); ++i) grey->pixels()[i] = i % 4 == 3 ? 255 : 200;
  const std::vector<Case> cases = {
      {"plain colour", nullptr, engine::ImageType::Simple, 1, 0},
      {"rounded rectangle", engine::Sprite::roundedRect(12), engine::ImageType::Sliced, 1, 8},
      {"circle", engine::Sprite::circle(40), engine::ImageType::Simple, 0, 1},
      {"grey picture", std::make_shared<engine::Sprite>(grey, Rect(0, 0, 8, 8)), engine::ImageType::Simple, 0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiDrawList list;
    list.rect(Rect(100, 100, 200, 100), Color(1, 0, 0, 0.5f), c.sprite, c.type, 1.0f);
    mesh(list);
    int plain = 0, textured = 0;
    for (const engine::UiBatch& b : frame.uiBatches)
      (b.look == UiLook::Plain ? plain : textured) += b.vertexCount / 6;
    EXPECT_EQ(plain, c.plainQuads);
    EXPECT_EQ(textured, c.texturedQuads);
  }
}

// Items of one look go into one draw when nothing drawn in between overlaps them; an item over one of
// another look starts a draw after it, so the list's painting order holds where items overlap.
TEST_F(UiMesherTest, ItemsJoinEarlierDrawsOnlyPastWhatTheyDoNotOverlap) {
  using engine::UiLook;
  const auto disc = engine::Sprite::circle(32);
  UiDrawList list;
  list.rect(Rect(0, 0, 100, 100), Color::white());          // plain
  list.rect(Rect(50, 50, 100, 100), Color::white(), disc);  // textured, over the first
  list.rect(Rect(300, 0, 100, 100), Color::white());        // plain, clear of the disc: joins the first
  list.rect(Rect(120, 120, 100, 100), Color::white());      // plain, over the disc: a draw of its own
  list.rect(Rect(600, 600, 50, 50), Color::white(), disc);  // textured, clear of that one: joins the disc
  list.rect(Rect(100, 100, 10, 10), Color(0, 0, 1, 1), nullptr);  // plain, touching the disc's: the last draw
  mesh(list);
  ASSERT_EQ(frame.uiBatches.size(), 3u);
  const UiLook looks[] = {UiLook::Plain, UiLook::Textured, UiLook::Plain};
  const int quads[] = {2, 2, 2};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frame.uiBatches[i].look, looks[i]);
    EXPECT_EQ(frame.uiBatches[i].vertexCount, quads[i] * 6);
  }
  // The joined ones keep their order within the draw.
  EXPECT_EQ(boundsOf(frame.ui, 6, 12).min, glm::vec2(300, 0));
  EXPECT_EQ(boundsOf(frame.ui, 18, 24).min, glm::vec2(600, 600));
  EXPECT_EQ(boundsOf(frame.ui, 30, 36).min, glm::vec2(100, 100));

  // An item of two looks: each part joins its own earlier draw, the one part not kept back by the other.
  list.clear();
  list.rect(Rect(0, 0, 100, 100), Color::white());
  list.text(Rect(0, 0, 100, 100), "Hi", 30, Color::white());
  list.rect(Rect(200, 0, 100, 100), Color::white(), engine::Sprite::roundedRect(12),
            engine::ImageType::Sliced);
  mesh(list);
  ASSERT_EQ(frame.uiBatches.size(), 2u);
  EXPECT_EQ(frame.uiBatches[0].look, UiLook::Plain);
  EXPECT_EQ(frame.uiBatches[0].vertexCount, 2 * 6);
}

TEST_F(UiMesherTest, TextAlignsInsideItsRectangle) {
  const Rect r(100, 100, 400, 200);
  struct Case {
    engine::TextAlignment alignment;
    int column, row;  // 0 left/top, 1 centre, 2 right/bottom
  };
  const std::vector<Case> cases = {
      {engine::TextAlignment::UpperLeft, 0, 0},  {engine::TextAlignment::MiddleCenter, 1, 1},
      {engine::TextAlignment::LowerRight, 2, 2}, {engine::TextAlignment::UpperRight, 2, 0},
      {engine::TextAlignment::LowerLeft, 0, 2},
  };
  for (const Case& c : cases) {
    UiDrawList list;
    list.text(r, "Hello", 40, Color::white(), c.alignment);
    mesh(list);
    const Bounds b = boundsOf(frame.ui);
    ASSERT_FALSE(frame.ui.empty());
    const float left = b.min.x - r.x, right = r.xMax() - b.max.x, top = r.yMax() - b.max.y,
                bottom = b.min.y - r.y;
    SCOPED_TRACE(static_cast<int>(c.alignment));
    EXPECT_GE(left, 0);
    EXPECT_GE(right, 0);
    // How far the ink is from where the alignment puts it; the line's ascent and descent leave some room
    // above and below the ink.
    EXPECT_LT(c.column == 0 ? left : c.column == 1 ? std::abs(left - right) : right, 6);
    EXPECT_LT(c.row == 0 ? top : c.row == 1 ? std::abs(top - bottom) : bottom, 14);
  }
}

TEST_F(UiMesherTest, WrappedTextStaysInsideANarrowRectangle) {
  UiDrawList list;
  list.text(Rect(0, 500, 150, 300), "Buy more shells now", 30, Color::white());
  mesh(list);
  const Bounds b = boundsOf(frame.ui);
  EXPECT_LE(b.max.x, 150.5f);
  EXPECT_LT(b.min.y, 800 - 2 * 30);  // more than one line
}

TEST_F(UiMesherTest, AKeptMesherLaysOutChangedTextsAfresh) {
  // Frame after frame one mesher sees the list change: a text, its size, its width, one text more or less.
  auto list = [](const std::vector<std::pair<std::string, float>>& texts, float width) {
    UiDrawList l;
    float y = 700;
    for (const auto& [text, size] : texts) {
      l.text(Rect(0, y, width, 100), text, size, Color::white());
      y -= 110;
    }
    return l;
  };
  const std::vector<UiDrawList> frames = {
      list({{"Shells 3", 30}, {"Buy more shells now", 30}}, 400),
      list({{"Shells 2", 30}, {"Buy more shells now", 30}}, 400),
      list({{"Shells 2", 40}, {"Buy more shells now", 30}}, 400),
      list({{"Shells 2", 40}, {"Buy more shells now", 30}}, 120),
      list({{"Buy more shells now", 30}}, 120),
      list({{"Shells 2", 40}, {"Buy more shells now", 30}, {"Score", 20}}, 400),
  };
  engine::UiMesher kept(atlas);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    engine::RenderFrame fresh, again;
    fresh.width = again.width = 1000;
    fresh.height = again.height = 800;
    engine::UiMesher(atlas).mesh(frames[i], fresh);
    kept.mesh(frames[i], again);
    EXPECT_EQ(again, fresh);
  }
}

TEST_F(UiMesherTest, TransformsRotateAndMoveTheQuad) {
  UiDrawList list;
  // A 100×20 strip turned a quarter round its own corner, then moved to (500, 300).
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(500, 300, 1);
  m = m * glm::mat3(glm::vec3(0, 1, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1));
  list.rect(Rect(0, 0, 100, 20), Color::white(), nullptr, engine::ImageType::Simple, 1.0f, m);
  mesh(list);
  const Bounds b = boundsOf(frame.ui);
  EXPECT_NEAR(b.min.x, 480, 1e-4f);
  EXPECT_NEAR(b.max.x, 500, 1e-4f);
  EXPECT_NEAR(b.min.y, 300, 1e-4f);
  EXPECT_NEAR(b.max.y, 400, 1e-4f);
}

TEST_F(UiMesherTest, InvisibleItemsAddNothing) {
  UiDrawList list;
  list.rect(Rect(0, 0, 10, 10), Color::clear());
  list.rect(Rect(0, 0, 0, 10), Color::white());
  list.text(Rect(0, 0, 100, 100), "", 20, Color::white());
  list.text(Rect(0, 0, 100, 100), "   ", 20, Color::white());
  mesh(list);
  EXPECT_TRUE(frame.ui.empty());
  EXPECT_EQ(frame.drawCalls(), 0);
}

TEST_F(UiMesherTest, AFullAtlasStartsAgainAndTheFrameStillDraws) {
  engine::TextureAtlas tiny(128);
  UiDrawList list;
  for (int size = 20; size < 60; size += 4)
    list.text(Rect(0, 0, 1000, 100), "0123456789", static_cast<float>(size), Color::white());
  frame.clear();
  frame.width = 1000;
  frame.height = 800;
  engine::UiMesher(tiny).mesh(list, frame);
  EXPECT_FALSE(frame.ui.empty());
  EXPECT_GT(tiny.entryCount(), 0);
  for (const auto& v : frame.ui) {
    EXPECT_GE(v.uv.x, 0.0f);
    EXPECT_LE(v.uv.x, 1.0f);
  }
}

}  // namespace
