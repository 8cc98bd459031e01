#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// Turns a UI draw list into triangles over the atlas page, one batch per clip rectangle. Kept from frame to
// frame, it keeps the line breaks of the texts it met last time.
class UiMesher {
 public:
  explicit UiMesher(TextureAtlas& atlas) : atlas_(atlas) {}

  // Appends to the frame's UI vertices and batches. When the atlas fills up it is emptied and the list
  // meshed again; what still does not fit is left out.
  void mesh(const UiDrawList& list, RenderFrame& frame);

 private:
  bool meshAll(const UiDrawList& list, RenderFrame& frame, bool skipMissing);
  bool rect(const UiDrawList::Item& item);
  bool text(const UiDrawList::Item& item);
  void line(const UiDrawList::Item& item);
  void quad(const glm::mat3& m, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1,
            std::uint32_t color);

  // The lines of the list's next text: the one met at this place of the last list when it is the same.
  const TextLayout& layoutFor(const Font& font, std::string_view text, float size, float maxWidth);

  struct CachedLayout {
    int font = -1;
    std::string text;
    float size = 0.0f, maxWidth = 0.0f;
    TextLayout layout;
  };

  TextureAtlas& atlas_;
  std::vector<UiVertex>* out_ = nullptr;
  bool skipMissing_ = false;
  std::vector<Rect> clips_;
  std::vector<CachedLayout> layouts_;  // by the texts' order in the list
  std::size_t nextLayout_ = 0;
};

}  // namespace engine
