/*
 * Packs pictures and glyphs into one page, left to right on shelves as tall as their tallest
 * entry. sprite() and glyph() first look in their maps; on a miss place() reserves room, copyIn()
 * writes the pixels and widens the dirty rows, and the position is remembered. Room is given back
 * only by reset(), after which texture coordinates handed out earlier no longer match the page.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

TextureAtlas::TextureAtlas(int size) : size_(size), page_(size, size) {}

void TextureAtlas::reset() {
  images_.clear();
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  std::fill(page_.pixels().begin(), page_.pixels().end(), std::uint8_t{0});
  // The whole page is dirty, not just what comes next, because the old pixels were wiped as well.
  dirtyTop_ = 0;
  dirtyBottom_ = size_;
}

std::optional<TextureAtlas::Placed> TextureAtlas::place(int width, int height) {
  const int w = width + 2, h = height + 2;  // with the apron
  if (w > size_ || h > size_) return std::nullopt;
  // The shelf is full to the right: start the next one below its tallest entry. On an empty page a
  // 100 × 50 picture takes 102 × 52, sits at (1, 1) and leaves shelfX_ at 102.
  if (shelfX_ + w > size_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > size_) return std::nullopt;
  Placed p{shelfX_ + 1, shelfY_ + 1};
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return p;
}

// stride is in bytes: four per pixel for colour pictures, one for glyph coverage, which becomes
// the alpha of white pixels.
void TextureAtlas::copyIn(const Placed& at, int width, int height, const std::uint8_t* src, int stride,
                          bool alphaOnly) {
  // Rows and columns -1..size copy the nearest edge pixel: the apron.
  for (int y = -1; y <= height; ++y) {
    const int sy = std::clamp(y, 0, height - 1);
    std::uint8_t* row = page_.pixel(at.x - 1, at.y + y);
    for (int x = -1; x <= width; ++x) {
      const int sx = std::clamp(x, 0, width - 1);
      std::uint8_t* d = row + (x + 1) * 4;
      if (alphaOnly) {
        d[0] = d[1] = d[2] = 255;
        d[3] = src[sy * stride + sx];
      } else {
        std::memcpy(d, src + sy * stride + sx * 4, 4);
      }
    }
  }
  const int top = at.y - 1, bottom = at.y + height + 1;
  if (!dirty()) {
    dirtyTop_ = top;
    dirtyBottom_ = bottom;
  } else {
    dirtyTop_ = std::min(dirtyTop_, top);
    dirtyBottom_ = std::max(dirtyBottom_, bottom);
  }
}

std::optional<TextureAtlas::Uv> TextureAtlas::sprite(const Sprite& sprite) {
  const Image* image = sprite.image().get();
  if (!image || image->width() == 0 || image->height() == 0) return std::nullopt;
  auto it = images_.find(image->id());
  if (it == images_.end()) {
    auto at = place(image->width(), image->height());
    // Nothing is recorded on failure, so the same picture can be tried again after reset().
    if (!at) return std::nullopt;
    copyIn(*at, image->width(), image->height(), image->pixels().data(), image->width() * 4, false);
    it = images_.emplace(image->id(), *at).first;
  }
  const Rect& r = sprite.rect();
  const float s = static_cast<float>(size_);
  const float left = static_cast<float>(it->second.x) + r.x;
  // The sprite's rect counts y up from the bottom row, the page counts down. In a picture 64 high,
  // a rect with y = 0 and height 16 starts 64 - 16 = 48 rows down.
  const float top = static_cast<float>(it->second.y) + (static_cast<float>(image->height()) - r.yMax());
  return Uv{{left / s, top / s}, {(left + r.width) / s, (top + r.height) / s}};
}

std::optional<TextureAtlas::Glyph> TextureAtlas::glyph(const Font& font, char32_t codepoint, int pixelSize) {
  const auto key = std::make_tuple(font.id(), codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  const GlyphBitmap bitmap = font.rasterize(codepoint, static_cast<float>(pixelSize));
  Glyph g;
  g.width = bitmap.width;
  g.height = bitmap.height;
  g.left = bitmap.left;
  g.top = bitmap.top;
  if (bitmap.width > 0 && bitmap.height > 0) {
    auto at = place(bitmap.width, bitmap.height);
    if (!at) return std::nullopt;
    copyIn(*at, bitmap.width, bitmap.height, bitmap.coverage.data(), bitmap.width, true);
    const float s = static_cast<float>(size_);
    g.uv = {{static_cast<float>(at->x) / s, static_cast<float>(at->y) / s},
            {static_cast<float>(at->x + bitmap.width) / s, static_cast<float>(at->y + bitmap.height) / s}};
  }
  // Glyphs without pixels are remembered too, with width 0; they take no room and are not
  // rasterized again.
  glyphs_.emplace(key, g);
  return g;
}

}  // namespace engine
