#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/Rect.h"

namespace engine {

// Pixels kept unstretched at each edge when a sprite is drawn sliced.
struct SpriteBorder {
  float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
  friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// A region of an image for the UI. rect is in the image's pixels with y up from its bottom row, so
// rect().width is the sprite's width in pixels.
class Sprite {
 public:
  Sprite(std::shared_ptr<const Image> image, Rect rect, SpriteBorder border = {}, std::string name = {});

  // The whole of a PNG file. Throws std::runtime_error naming the file.
  static std::shared_ptr<const Sprite> load(const std::string& path, SpriteBorder border = {});
  // Generated shapes, white with smooth edges, shared per size. A rounded rectangle is meant to be drawn
  // sliced: its corners are its borders.
  static std::shared_ptr<const Sprite> white();
  static std::shared_ptr<const Sprite> roundedRect(int radius);
  static std::shared_ptr<const Sprite> circle(int diameter);
  // A generated shape by the name it carries: "White", "RoundedRect<radius>", "Circle<diameter>"
  // ("RoundedRect24"); null for any other name.
  static std::shared_ptr<const Sprite> generated(std::string_view name);

  const std::string& name() const { return name_; }
  const std::shared_ptr<const Image>& image() const { return image_; }
  const Rect& rect() const { return rect_; }
  const SpriteBorder& border() const { return border_; }

 private:
  std::shared_ptr<const Image> image_;
  Rect rect_;
  SpriteBorder border_;
  std::string name_;
};

}  // namespace engine
