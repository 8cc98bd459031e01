#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/data/ResourceRef.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

// What an image without a sprite draws: its rectangle, the rectangle with rounded corners, or the circle
// (ellipse) inscribed in it, in its colour.
enum class ImageShape { Rectangle, RoundedRectangle, Circle };

// A UI picture: a sprite (by name, see SpriteSource) or a generated shape, tinted by its colour. Named
// UiImage because engine::Image is the pixel buffer; scene data calls it "Image".
class UiImage : public Graphic {
 public:
  UiImage() : Graphic(true) {}

  const SpriteRef& sprite() const { return sprite_; }
  void setSprite(const SpriteRef& s) { sprite_ = s; }
  void setSprite(const std::string& name) { sprite_ = SpriteRef(name); }
  // The sprite behind the name, or null (no name, or unknown).
  std::shared_ptr<const Sprite> resolvedSprite() const;
  // The sprite's rectangle in pixels; zero without a sprite.
  glm::vec2 spritePixelSize() const;
  // Sizes the element to its sprite, one canvas unit per sprite pixel.
  void setNativeSize();

  ImageType imageType() const { return imageType_; }
  void setImageType(ImageType t) { imageType_ = t; }
  ImageShape shape() const { return shape_; }
  void setShape(ImageShape s) { shape_ = s; }
  // Canvas units; for RoundedRectangle.
  float cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(float r) { cornerRadius_ = r; }

 private:
  friend void registerUiComponents();

  SpriteRef sprite_;
  ImageType imageType_ = ImageType::Simple;
  ImageShape shape_ = ImageShape::Rectangle;
  float cornerRadius_ = 16.0f;
};

}  // namespace engine
