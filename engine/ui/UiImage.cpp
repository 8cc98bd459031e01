/*
 * Looks the sprite up by name through SpriteSource on each call, so sizes follow the current name,
 * and setNativeSize() leaves the element alone when nothing is found.
 */
#include "engine/ui/UiImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSource.h"

namespace engine {

std::shared_ptr<const Sprite> UiImage::resolvedSprite() const {
  return SpriteSource::find(sprite_.name);
}

glm::vec2 UiImage::spritePixelSize() const {
  const auto s = resolvedSprite();
  return s ? s->rect().size() : glm::vec2(0.0f);
}

void UiImage::setNativeSize() {
  if (RectTransform* r = rectTransform(); r && resolvedSprite()) r->setSize(spritePixelSize());
}

}  // namespace engine
