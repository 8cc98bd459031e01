#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <tuple>

#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

// One texture page holding every UI picture and glyph, so the whole UI draws with one texture. Pictures are
// copied in on first use with a one-pixel apron of their own edge, so filtering never bleeds between
// neighbours. GL-free: the renderer uploads the dirty part of the page.
class TextureAtlas {
 public:
  // Texture coordinates (u right, v down the page) of a sprite's rectangle corners.
  struct Uv {
    glm::vec2 topLeft{0.0f}, bottomRight{0.0f};
  };
  struct Glyph {
    Uv uv;
    int width = 0, height = 0, left = 0, top = 0;  // as GlyphBitmap, at the cached pixel size
  };

  explicit TextureAtlas(int size = 2048);

  // Empty when the picture does not fit in the space left (or at all).
  std::optional<Uv> sprite(const Sprite& sprite);
  std::optional<Glyph> glyph(const Font& font, char32_t codepoint, int pixelSize);

  // Forgets everything (when the page is full); the next uses copy pictures in again.
  void reset();

  int size() const { return size_; }
  const Image& page() const { return page_; }
  // Rows [dirtyTop, dirtyBottom) changed since markClean.
  bool dirty() const { return dirtyBottom_ > dirtyTop_; }
  int dirtyTop() const { return dirtyTop_; }
  int dirtyBottom() const { return dirtyBottom_; }
  void markClean() { dirtyTop_ = dirtyBottom_ = 0; }
  int entryCount() const { return static_cast<int>(images_.size() + glyphs_.size()); }

 private:
  struct Placed {
    int x = 0, y = 0;  // top-left of the picture inside its apron, in page pixels (y down)
  };
  std::optional<Placed> place(int width, int height);
  void copyIn(const Placed& at, int width, int height, const std::uint8_t* rgba, int stride, bool alphaOnly);

  int size_;
  Image page_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int dirtyTop_ = 0, dirtyBottom_ = 0;
  std::map<std::uint64_t, Placed> images_;
  std::map<std::tuple<int, char32_t, int>, Glyph> glyphs_;
};

}  // namespace engine
