/*
 * Turns a UiDrawList into triangles and batches appended to a RenderFrame, fetching sprites and
 * glyphs from the atlas on the way. Each item is first meshed into three scratch pieces, plain,
 * textured and tiled, with out_ pointing at the one that quad() fills. placeItem() then merges the
 * pieces into runs of one look, moving them back past runs they do not overlap, and flushRuns()
 * writes the runs out as batches whenever the clip changes and at the end. If the atlas fills up,
 * the whole list is meshed again from an empty one.
 */
#include "engine/render/UiMesher.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// The third component 1 lets the matrix's last column move the point.
glm::vec2 apply(const glm::mat3& m, glm::vec2 p) {
  return glm::vec2(m * glm::vec3(p, 1.0f));
}

// Where a run of `length` starts along a span, by alignment (0 start, 1 middle, 2 end).
float alignedStart(int where, float spanStart, float spanLength, float length) {
  // A run longer than its span overhangs: 120 centred in a span of 100 from 0 starts at -10, ten
  // over at either end.
  return where == 0   ? spanStart
         : where == 1 ? spanStart + (spanLength - length) * 0.5f
                      : spanStart + spanLength - length;
}

}  // namespace

// The first pass gives up at the first sprite or glyph that finds no room. Its output must go
// before the retry, since the reset moves pictures and the coordinates already written would point
// at the wrong pixels. The second pass leaves out what still does not fit instead of failing.
void UiMesher::mesh(const UiDrawList& list, RenderFrame& frame) {
  const std::size_t vertices = frame.ui.size(), batches = frame.uiBatches.size();
  if (meshAll(list, frame, false)) return;
  frame.ui.resize(vertices);
  frame.uiBatches.resize(batches);
  atlas_.reset();
  meshAll(list, frame, true);
}

bool UiMesher::meshAll(const UiDrawList& list, RenderFrame& frame, bool skipMissing) {
  skipMissing_ = skipMissing;
  const Rect screen(0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height));
  std::vector<Rect>& clips = clips_;
  clips.clear();
  // A pass that gave up leaves runs behind; they are dropped here. Layouts are counted from the
  // start again, so that the retry finds the ones the first pass made.
  runCount_ = 0;
  nextLayout_ = 0;
  for (const UiDrawList::Item& item : list.items()) {
    switch (item.kind) {
      case UiDrawList::Item::Kind::PushClip:
        // Runs carry no clip of their own, so those gathered under the old clip must be written
        // out before it changes.
        flushRuns(frame, clips.empty() ? screen : clips.back(), !clips.empty());
        clips.push_back(clips.empty() ? Rect::intersect(screen, item.rect)
                                      : Rect::intersect(clips.back(), item.rect));
        continue;
      case UiDrawList::Item::Kind::PopClip:
        flushRuns(frame, clips.empty() ? screen : clips.back(), !clips.empty());
        // A pop without a push is ignored.
        if (!clips.empty()) clips.pop_back();
        continue;
      default:
        break;
    }
    // Skipped before meshing, so unseen items take no room in the atlas.
    if (!clips.empty() && clips.back().empty()) continue;
    if (item.color.a <= 0.0f) continue;
    bool ok = true;
    plain_.vertices.clear();
    textured_.vertices.clear();
    tiled_.vertices.clear();
    out_ = &textured_.vertices;
    if (item.kind == UiDrawList::Item::Kind::Rect) ok = rect(item);
    if (item.kind == UiDrawList::Item::Kind::Text) ok = text(item);
    if (item.kind == UiDrawList::Item::Kind::Line) line(item);
    if (!ok) return false;
    placeItem();
  }
  flushRuns(frame, clips.empty() ? screen : clips.back(), !clips.empty());
  return true;
}

// Takes the pieces of one item to their runs. Two buttons side by side, each a plain background
// then a textured label: the first makes runs 0 and 1. The second background does not touch run 1,
// so it moves back to run 0, and its label joins run 1. That gives two batches instead of four.
void UiMesher::placeItem() {
  // Where each piece goes is decided before any moves: the item's own pieces do not overlap one another,
  // so only what was drawn before the item is in the way.
  Run* pieces[] = {&textured_, &plain_, &tiled_};
  Rect bounds[3];
  std::size_t targets[3];
  constexpr std::size_t kNewRun = SIZE_MAX;
  for (std::size_t p = 0; p < 3; ++p) {
    const Run& piece = *pieces[p];
    targets[p] = kNewRun;
    if (piece.vertices.empty()) continue;
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const UiVertex& v : piece.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    const Rect b(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    bounds[p] = b;
    auto overlaps = [&](const Rect& r) {
      // Touching counts: the rasterizer's rounding may give both the pixels on a shared edge.
      return r.x <= b.xMax() && b.x <= r.xMax() && r.y <= b.yMax() && b.y <= r.yMax();
    };
    // The latest run of this look that the piece can move back to, past runs it does not overlap.
    for (std::size_t k = runCount_; k-- > 0;) {
      const Run& run = runs_[k];
      // Tested before the overlap: joining a run appends to its end, so the piece still paints
      // over what that run already holds.
      if (run.look == piece.look && run.tile == piece.tile) {
        targets[p] = k;
        break;
      }
      // Going back past something it overlaps would paint the piece under it, so the search ends
      // and a new run is made.
      if (std::any_of(run.covers.begin(), run.covers.end(), overlaps)) break;
    }
  }
  for (std::size_t p = 0; p < 3; ++p) {
    const Run& piece = *pieces[p];
    if (piece.vertices.empty()) continue;
    if (targets[p] == kNewRun) {
      // Entries past runCount_ are left from earlier use; taking them again keeps their vectors'
      // storage, which is why they are cleared below.
      if (runCount_ == runs_.size()) runs_.emplace_back();
      targets[p] = runCount_++;
      Run& fresh = runs_[targets[p]];
      fresh.look = piece.look;
      fresh.tile = piece.tile;
      fresh.vertices.clear();
      fresh.covers.clear();
    }
    Run& run = runs_[targets[p]];
    run.vertices.insert(run.vertices.end(), piece.vertices.begin(), piece.vertices.end());
    run.covers.push_back(bounds[p]);
  }
}

// Writes the runs in order, one batch each, all under the given clip. The runs are then only
// counted as gone; their contents are cleared when they are used again.
void UiMesher::flushRuns(RenderFrame& frame, const Rect& clip, bool clipped) {
  for (std::size_t k = 0; k < runCount_; ++k) {
    const Run& run = runs_[k];
    UiBatch b;
    b.firstVertex = static_cast<int>(frame.ui.size());
    b.vertexCount = static_cast<int>(run.vertices.size());
    b.clipped = clipped;
    b.clip = clip;
    b.look = run.look;
    b.tile = run.tile;
    frame.ui.insert(frame.ui.end(), run.vertices.begin(), run.vertices.end());
    frame.uiBatches.push_back(b);
  }
  runCount_ = 0;
}

void UiMesher::quad(const glm::mat3& m, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1,
                    std::uint32_t color) {
  // p0 is the lower-left corner; uv0 is the picture's top-left (v runs down the page).
  const glm::vec2 a = apply(m, p0), b = apply(m, {p1.x, p0.y}), c = apply(m, p1), d = apply(m, {p0.x, p1.y});
  // Corners go round from the lower left: a, b, c, d. The lower ones take uv1.y, because v grows
  // down the page while y grows up the screen.
  const glm::vec2 ta{uv0.x, uv1.y}, tb{uv1.x, uv1.y}, tc{uv1.x, uv0.y}, td{uv0.x, uv0.y};
  out_->insert(
      out_->end(),
      {{a, ta, color}, {b, tb, color}, {c, tc, color}, {a, ta, color}, {c, tc, color}, {d, td, color}});
}

bool UiMesher::plainBetween(glm::vec2 uvA, glm::vec2 uvB) const {
  // Linear filtering at texel position s reads the texels either side of s - 0.5; a hundredth of a texel
  // more covers the rounding of interpolated coordinates.
  const float n = static_cast<float>(atlas_.size());
  // With the white sprite first in an empty atlas, its rectangle spans texels 2 to 4. That gives
  // lo 1.49 and hi 3.51, so texels 1 to 4 are checked, just the four its image covers.
  const glm::vec2 lo = glm::min(uvA, uvB) * n - 0.51f, hi = glm::max(uvA, uvB) * n - 0.49f;
  const int last = atlas_.size() - 1;
  const int x0 = std::clamp(static_cast<int>(std::floor(lo.x)), 0, last),
            y0 = std::clamp(static_cast<int>(std::floor(lo.y)), 0, last),
            x1 = std::clamp(static_cast<int>(std::floor(hi.x)) + 1, 0, last),
            y1 = std::clamp(static_cast<int>(std::floor(hi.y)) + 1, 0, last);
  // A big picture is not searched each frame; it draws textured, as it would anyway.
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > 4096) return false;
  const Image& page = atlas_.page();
  for (int y = y0; y <= y1; ++y) {
    const std::uint8_t* p = page.pixel(x0, y);
    // The AND of the four bytes is 255 only if each of them is 255.
    for (int x = x0; x <= x1; ++x, p += 4)
      if ((p[0] & p[1] & p[2] & p[3]) != 255) return false;
  }
  return true;
}

bool UiMesher::rect(const UiDrawList::Item& item) {
  const Rect& r = item.rect;
  if (r.empty()) return true;
  const Sprite& sprite = item.sprite ? *item.sprite : *Sprite::white();
  const auto uv = atlas_.sprite(sprite);
  // False makes the first pass give up so that mesh() can reset the atlas; true on the retry
  // leaves this rectangle out and goes on.
  if (!uv) return skipMissing_;
  const std::uint32_t color = Mesh::packColor(item.color);
  const glm::vec2 uv0 = uv->topLeft, uv1 = uv->bottomRight;
  const Rect& sr = sprite.rect();
  const float scale = item.spriteScale > 0.0f ? item.spriteScale : 1.0f;
  // Chosen for each quad, not for the sprite: of a rounded rectangle of radius 24, the solid
  // middle goes plain while the corners with their fading alpha stay textured.
  auto lookOf = [&](glm::vec2 a, glm::vec2 b) {
    return plainBetween(a, b) ? &plain_.vertices : &textured_.vertices;
  };

  if (item.imageType == ImageType::Sliced && sr.width > 0 && sr.height > 0) {
    const SpriteBorder& b = sprite.border();
    // Borders shrink together when the rectangle is smaller than they are.
    float l = b.left * scale, rr = b.right * scale, bo = b.bottom * scale, t = b.top * scale;
    // Two borders of 24 in a width of 30 shrink by 30 / 48 = 0.625 to 15 each. The texture columns
    // below keep the full border, so corners get smaller instead of being cut.
    if (l + rr > r.width) {
      const float k = r.width / (l + rr);
      l *= k;
      rr *= k;
    }
    if (bo + t > r.height) {
      const float k = r.height / (bo + t);
      bo *= k;
      t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.y, r.y + bo, r.yMax() - t, r.yMax()};
    const float du = (uv1.x - uv0.x) / sr.width, dv = (uv1.y - uv0.y) / sr.height;
    const float us[4] = {uv0.x, uv0.x + b.left * du, uv1.x - b.right * du, uv1.x};
    const float vs[4] = {uv1.y, uv1.y - b.bottom * dv, uv0.y + b.top * dv, uv0.y};  // bottom to top
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        // Drops cells without area, such as the middle column when the borders have shrunk to
        // meet, or the edges of a sprite without borders.
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        const glm::vec2 a{us[i], vs[j + 1]}, c{us[i + 1], vs[j]};
        out_ = lookOf(a, c);
        quad(item.transform, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, a, c, color);
      }
    return true;
  }
  if (item.imageType == ImageType::Tiled && sr.width > 0 && sr.height > 0) {
    // One quad whose uv counts tiles from the lower-left corner; a cut tile at the far edges shows the
    // part of the picture from its own lower-left corner.
    const float tw = sr.width * scale, th = sr.height * scale;
    // The tile rectangle travels with the run, and only runs with the same one merge. A rectangle
    // 100 wide with tiles 40 wide gets u from 0 to 2.5, and v is 0 at the bottom edge.
    tiled_.tile = {uv0.x, uv0.y, uv1.x, uv1.y};
    out_ = &tiled_.vertices;
    quad(item.transform, r.min(), r.max(), {0.0f, r.height / th}, {r.width / tw, 0.0f}, color);
    return true;
  }
  out_ = lookOf(uv0, uv1);
  quad(item.transform, r.min(), r.max(), uv0, uv1, color);
  return true;
}

// Cached by position: the nth text of the list is compared with the nth text of the pass before.
// An unchanged UI lays out nothing, while a text added early shifts the later ones onto other
// entries and has them laid out afresh.
const TextLayout& UiMesher::layoutFor(const Font& font, std::string_view text, float size, float maxWidth) {
  if (nextLayout_ == layouts_.size()) layouts_.emplace_back();
  CachedLayout& c = layouts_[nextLayout_++];
  if (c.font != font.id() || c.text != text || c.size != size || c.maxWidth != maxWidth) {
    c.font = font.id();
    c.text.assign(text);
    c.size = size;
    c.maxWidth = maxWidth;
    c.layout = font.layout(text, size, maxWidth);
  }
  return c.layout;
}

bool UiMesher::text(const UiDrawList::Item& item) {
  if (item.text.empty() || item.fontSize <= 0.0f) return true;
  const Font& font = item.font ? *item.font : *Font::defaultFont();
  const Rect& r = item.rect;
  const TextLayout& layout = layoutFor(font, item.text, item.fontSize, item.wrap ? r.width : 0.0f);
  const int pixelSize = std::max(1, static_cast<int>(std::lround(item.fontSize)));
  // Glyphs are cached at whole pixel sizes and scaled to the size asked for: 14.4 uses the 14
  // pixel glyphs with k about 1.03.
  const float k = item.fontSize / static_cast<float>(pixelSize);
  // Relies on the order of TextAlignment, three columns to a row: MiddleRight is 5, so column 2
  // and row 1.
  const int a = static_cast<int>(item.alignment);
  const int column = a % 3, row = a / 3;  // row 0 is the upper one
  // The row is flipped because y runs up, so the upper row sits at the end of the span. A block 40
  // high centred in a rectangle from 0 to 100 starts at 30 and has its top at 70.
  const float blockTop = alignedStart(2 - row, r.y, r.height, layout.height()) + layout.height();
  const std::uint32_t color = Mesh::packColor(item.color);
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    const float baseline = blockTop - layout.ascent - static_cast<float>(i) * layout.lineHeight;
    const float x = alignedStart(column, r.x, r.width, line.width);
    for (const PlacedGlyph& g : line.glyphs) {
      if (g.codepoint == U' ') continue;
      const auto glyph = atlas_.glyph(font, g.codepoint, pixelSize);
      if (!glyph) {
        // On the retry only this glyph is left out; the rest of the text is still drawn.
        if (skipMissing_) continue;
        return false;
      }
      if (glyph->width == 0) continue;
      const float x0 = x + g.x + static_cast<float>(glyph->left) * k;
      const float y1 = baseline + static_cast<float>(glyph->top) * k;
      const float x1 = x0 + static_cast<float>(glyph->width) * k,
                  y0 = y1 - static_cast<float>(glyph->height) * k;
      quad(item.transform, {x0, y0}, {x1, y1}, glyph->uv.topLeft, glyph->uv.bottomRight, color);
    }
  }
  return true;
}

void UiMesher::line(const UiDrawList::Item& item) {
  const auto uv = atlas_.sprite(*Sprite::white());
  if (!uv || item.points.size() < 2 || item.width <= 0.0f) return;
  // Every corner gets this one point in the middle of the white sprite, so the vertex colour alone
  // decides what shows.
  const glm::vec2 mid = (uv->topLeft + uv->bottomRight) * 0.5f;
  out_ = plainBetween(mid, mid) ? &plain_.vertices : &textured_.vertices;
  const std::uint32_t color = Mesh::packColor(item.color);
  const float h = item.width * 0.5f;
  for (std::size_t i = 0; i + 1 < item.points.size(); ++i) {
    const glm::vec2 p = item.points[i], q = item.points[i + 1];
    const glm::vec2 d = q - p;
    const float len = glm::length(d);
    // Repeated points have no direction, and the division by len below would fail on them.
    if (len < 1e-6f) continue;
    // Segments run on by half the width so joints have no notch.
    const glm::vec2 t = d / len * h, n(-t.y, t.x);
    // t runs along the segment and n to its left, both half the width long. From (0, 0) to (10, 0)
    // at width 4 the corners are (-2, -2), (12, -2), (12, 2) and (-2, 2).
    const glm::vec2 a = p - t - n, b = q + t - n, c = q + t + n, e = p - t + n;
    out_->insert(out_->end(), {{a, mid, color},
                               {b, mid, color},
                               {c, mid, color},
                               {a, mid, color},
                               {c, mid, color},
                               {e, mid, color}});
  }
}

}  // namespace engine
