#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// Turns a UI draw list into triangles over the atlas page: per clip rectangle, runs of one look each
// (UiLook). What lies under a white part of the page is drawn plain; an item joins an earlier run of its
// look when it overlaps nothing drawn since, so the picture is the one painted in list order. Kept from
// frame to frame, it keeps the line breaks of the texts it met last time.
class UiMesher {
 public:
  explicit UiMesher(TextureAtlas& atlas) : atlas_(atlas) {}

  // Appends to the frame's UI vertices and batches. When the atlas fills up it is emptied and the list
  // meshed again; what still does not fit is left out.
  void mesh(const UiDrawList& list, RenderFrame& frame);

 private:
  // Triangles of one look: an item's, or a run of the clip rectangle being meshed.
  struct Run {
    explicit Run(UiLook l = UiLook::Textured) : look(l) {}
    UiLook look;
    glm::vec4 tile{0.0f};
    std::vector<UiVertex> vertices;
    std::vector<Rect> covers;  // screen bounds of each item in it
  };

  bool meshAll(const UiDrawList& list, RenderFrame& frame, bool skipMissing);
  bool rect(const UiDrawList::Item& item);
  bool text(const UiDrawList::Item& item);
  void line(const UiDrawList::Item& item);
  void quad(const glm::mat3& m, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1,
            std::uint32_t color);
  // Whether every texel that filtering reads between these atlas coordinates is opaque white.
  bool plainBetween(glm::vec2 uvA, glm::vec2 uvB) const;
  // Moves the item's triangles into the runs; the runs go to the frame at each clip change.
  void placeItem();
  void flushRuns(RenderFrame& frame, const Rect& clip, bool clipped);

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
  Run plain_{UiLook::Plain}, textured_{UiLook::Textured}, tiled_{UiLook::Tiled};  // the item being meshed
  std::vector<Run> runs_;  // kept for their storage; the first runCount_ are in use
  std::size_t runCount_ = 0;
  std::vector<CachedLayout> layouts_;  // by the texts' order in the list
  std::size_t nextLayout_ = 0;
};

}  // namespace engine
