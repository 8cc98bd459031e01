/*
 * Records what the UI wants painted, one item appended per call, so the order of calls is the
 * painting order. Each call fills the fields its kind uses and leaves the others at their
 * defaults. Nothing is measured or cut here: clip items are only markers, which UiMesher acts on
 * when it walks the list.
 */
#include "engine/render/UiDrawList.h"

namespace engine {

void UiDrawList::rect(const Rect& r, const Color& color, std::shared_ptr<const Sprite> sprite, ImageType type,
                      float spriteScale, const glm::mat3& transform) {
  Item& item = items_.emplace_back();
  item.kind = Item::Kind::Rect;
  item.rect = r;
  item.color = color;
  item.sprite = std::move(sprite);
  item.imageType = type;
  item.spriteScale = spriteScale;
  item.transform = transform;
}

void UiDrawList::text(const Rect& r, std::string text, float fontSize, const Color& color,
                      TextAlignment alignment, bool wrap, std::shared_ptr<const Font> font,
                      const glm::mat3& transform) {
  Item& item = items_.emplace_back();
  item.kind = Item::Kind::Text;
  item.rect = r;
  item.text = std::move(text);
  item.fontSize = fontSize;
  item.color = color;
  item.alignment = alignment;
  item.wrap = wrap;
  item.font = std::move(font);
  item.transform = transform;
}

// The transform stays the identity, as the points are already screen pixels.
void UiDrawList::line(std::vector<glm::vec2> points, float width, const Color& color) {
  Item& item = items_.emplace_back();
  item.kind = Item::Kind::Line;
  item.points = std::move(points);
  item.width = width;
  item.color = color;
}

void UiDrawList::pushClip(const Rect& r) {
  Item& item = items_.emplace_back();
  item.kind = Item::Kind::PushClip;
  item.rect = r;
}

// Recorded even when no clip is open; UiMesher then leaves its clip stack as it is.
void UiDrawList::popClip() {
  items_.emplace_back().kind = Item::Kind::PopClip;
}

}  // namespace engine
