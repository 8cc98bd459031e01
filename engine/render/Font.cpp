#include "engine/render/Font.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

struct Font::Data {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
};

namespace {

std::atomic<int> g_nextFontId{1};

int glyphIndex(const stbtt_fontinfo& info, char32_t cp) {
  return stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
}

}  // namespace

float TextLayout::width() const {
  float w = 0.0f;
  for (const TextLine& line : lines) w = std::max(w, line.width);
  return w;
}

Font::Font(std::unique_ptr<Data> data, std::string path)
    : data_(std::move(data)), path_(std::move(path)), id_(g_nextFontId++) {}

Font::~Font() = default;

std::shared_ptr<const Font> Font::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the font file");
  auto data = std::make_unique<Data>();
  data->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = data->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&data->info, data->bytes.data(), offset))
    throw std::runtime_error(path + ": not a TrueType font");
  stbtt_GetFontVMetrics(&data->info, &data->ascent, &data->descent, &data->lineGap);
  return std::shared_ptr<const Font>(new Font(std::move(data), path));
}

std::shared_ptr<const Font> Font::defaultFont() {
  static const std::shared_ptr<const Font> font = load(VORLAITH_FONT_PATH);
  return font;
}

float Font::scale(float size) const {
  return stbtt_ScaleForMappingEmToPixels(&data_->info, size);
}

float Font::ascent(float size) const {
  return static_cast<float>(data_->ascent) * scale(size);
}

float Font::descent(float size) const {
  return static_cast<float>(-data_->descent) * scale(size);
}

float Font::lineHeight(float size) const {
  return static_cast<float>(data_->ascent - data_->descent + data_->lineGap) * scale(size);
}

float Font::advance(char32_t codepoint, float size) const {
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&data_->info, glyphIndex(data_->info, codepoint), &adv, &lsb);
  return static_cast<float>(adv) * scale(size);
}

float Font::kerning(char32_t left, char32_t right, float size) const {
  const int k =
      stbtt_GetGlyphKernAdvance(&data_->info, glyphIndex(data_->info, left), glyphIndex(data_->info, right));
  return static_cast<float>(k) * scale(size);
}

float Font::measureWidth(std::string_view text, float size) const {
  return layout(text, size).width();
}

namespace {

// Places glyphs on one line, keeping pen positions and the width without trailing spaces.
class LineBuilder {
 public:
  LineBuilder(const Font& font, float size) : font_(font), size_(size) {}

  // Where the glyph would start and end if appended.
  std::pair<float, float> span(char32_t cp) const {
    const float x = pen_ + (prev_ ? font_.kerning(prev_, cp, size_) : 0.0f);
    return {x, x + font_.advance(cp, size_)};
  }
  void append(char32_t cp) {
    auto [x, end] = span(cp);
    line_.glyphs.push_back({cp, x});
    pen_ = end;
    prev_ = cp;
    if (cp == U' ')
      lastSpace_ = static_cast<int>(line_.glyphs.size()) - 1;
    else
      line_.width = end;
  }
  bool hasInk() const {
    return std::any_of(line_.glyphs.begin(), line_.glyphs.end(),
                       [](const PlacedGlyph& g) { return g.codepoint != U' '; });
  }
  int lastSpace() const { return lastSpace_; }

  // Ends the line; glyphs from `keepFrom` on (when given) start the next one. A wrapped line loses the
  // spaces it ends with.
  TextLine finish(bool wrapped = false, int keepFrom = -1) {
    std::vector<PlacedGlyph> carried;
    if (keepFrom >= 0) {
      carried.assign(line_.glyphs.begin() + keepFrom, line_.glyphs.end());
      line_.glyphs.resize(static_cast<std::size_t>(keepFrom));
    }
    if (wrapped)
      while (!line_.glyphs.empty() && line_.glyphs.back().codepoint == U' ') line_.glyphs.pop_back();
    if (keepFrom >= 0)
      line_.width = line_.glyphs.empty()
                        ? 0.0f
                        : line_.glyphs.back().x + font_.advance(line_.glyphs.back().codepoint, size_);
    TextLine done = std::move(line_);
    line_ = {};
    pen_ = 0.0f;
    prev_ = 0;
    lastSpace_ = -1;
    for (const PlacedGlyph& g : carried)
      if (!(g.codepoint == U' ' && line_.glyphs.empty())) append(g.codepoint);
    return done;
  }

 private:
  const Font& font_;
  float size_;
  TextLine line_;
  float pen_ = 0.0f;
  char32_t prev_ = 0;
  int lastSpace_ = -1;
};

}  // namespace

TextLayout Font::layout(std::string_view text, float size, float maxWidth) const {
  TextLayout out;
  out.size = size;
  out.ascent = ascent(size);
  out.lineHeight = lineHeight(size);
  LineBuilder line(*this, size);
  constexpr float kSlack = 1e-3f;
  for (char32_t cp : decodeUtf8(text)) {
    if (cp == U'\r') continue;
    if (cp == U'\n') {
      out.lines.push_back(line.finish());
      continue;
    }
    if (cp == U'\t') cp = U' ';
    if (maxWidth > 0.0f && cp != U' ' && line.hasInk() && line.span(cp).second > maxWidth + kSlack) {
      const int space = line.lastSpace();
      out.lines.push_back(line.finish(true, space >= 0 ? space + 1 : -1));
      // The carried word may still be too wide: then it breaks inside, here.
      if (line.span(cp).second > maxWidth + kSlack && line.hasInk()) out.lines.push_back(line.finish(true));
    }
    line.append(cp);
  }
  out.lines.push_back(line.finish());
  return out;
}

GlyphBitmap Font::rasterize(char32_t codepoint, float size) const {
  GlyphBitmap g;
  const float s = scale(size);
  const int glyph = glyphIndex(data_->info, codepoint);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&data_->info, glyph, s, s, &x0, &y0, &x1, &y1);
  g.width = std::max(0, x1 - x0);
  g.height = std::max(0, y1 - y0);
  g.left = x0;
  g.top = -y0;
  g.coverage.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
  if (g.width > 0 && g.height > 0)
    stbtt_MakeGlyphBitmap(&data_->info, g.coverage.data(), g.width, g.height, g.width, s, s, glyph);
  return g;
}

std::u32string Font::decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    const int extra = b0 < 0x80           ? 0
                      : (b0 >> 5) == 0x6  ? 1
                      : (b0 >> 4) == 0xE  ? 2
                      : (b0 >> 3) == 0x1E ? 3
                                          : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? b0 : static_cast<char32_t>(b0 & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace engine
