#pragma once

#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// Turns a UI draw list into triangles over the atlas page, one batch per clip rectangle.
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

  TextureAtlas& atlas_;
  std::vector<UiVertex>* out_ = nullptr;
  bool skipMissing_ = false;
};

}  // namespace engine
