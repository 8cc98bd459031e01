#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

// How a sprite fills its rectangle: stretched, sliced (borders kept, middle stretched) or repeated.
enum class ImageType { Simple, Sliced, Tiled };

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// What the UI asks the renderer to draw in one frame, in painting order (later items on top). Coordinates
// are screen pixels with the origin at the lower-left corner and y up, the same space as pointer positions
// and Camera::worldToScreenPoint. An item's rect is in its element's own pixels and `transform` (a 2D
// affine matrix, column-major) takes them to the screen, so scaled and rotated elements draw as they are.
class UiDrawList {
 public:
  struct Item {
    enum class Kind { Rect, Text, Line, PushClip, PopClip };
    Kind kind = Kind::Rect;
    Rect rect;
    glm::mat3 transform{1.0f};
    Color color = Color::white();
    // Rect: no sprite is a plain colour. spriteScale is screen pixels per sprite pixel, for slice borders
    // and tile sizes (the canvas scale).
    std::shared_ptr<const Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    float spriteScale = 1.0f;
    // Text: no font is the default font. size is the em size in screen pixels (after canvas scaling, so
    // pass the scaled size, and rect and transform in the same pixels).
    std::string text;
    std::shared_ptr<const Font> font;
    float fontSize = 14.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    // Line: a polyline through screen points, `width` pixels wide.
    std::vector<glm::vec2> points;
    float width = 1.0f;
  };

  void clear() { items_.clear(); }
  bool empty() const { return items_.empty(); }

  void rect(const Rect& r, const Color& color, std::shared_ptr<const Sprite> sprite = nullptr,
            ImageType type = ImageType::Simple, float spriteScale = 1.0f,
            const glm::mat3& transform = glm::mat3(1.0f));
  void text(const Rect& r, std::string text, float fontSize, const Color& color,
            TextAlignment alignment = TextAlignment::UpperLeft, bool wrap = true,
            std::shared_ptr<const Font> font = nullptr, const glm::mat3& transform = glm::mat3(1.0f));
  void line(std::vector<glm::vec2> points, float width, const Color& color);
  // Items until the matching popClip are cut to r (screen pixels, intersected with any outer clip).
  void pushClip(const Rect& r);
  void popClip();

  const std::vector<Item>& items() const { return items_; }

 private:
  std::vector<Item> items_;
};

}  // namespace engine
