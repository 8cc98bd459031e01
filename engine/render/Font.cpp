/*
 * Reads a TrueType font through stb_truetype, breaks UTF-8 text into lines of placed glyphs and
 * renders single glyphs as coverage bitmaps. load passes a file's bytes to decode, which runs
 * FontCheck before stb_truetype parses them and turns a refusal into an exception naming the path.
 * Vertical metrics stay in font units and are scaled to the requested size on each call. layout
 * decodes the text, feeds it to a LineBuilder one code point at a time and collects the finished
 * lines; measureWidth goes through layout too, so measured and laid-out widths agree.
 */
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

// info keeps a pointer into bytes, so bytes must stay unchanged and alive for as long as info is
// used.
struct Font::Data {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
};

namespace {

// Atomic, so fonts created on different threads still get different ids.
std::atomic<int> g_nextFontId{1};

// A code point the font does not map yields glyph 0, the font's missing-glyph shape, whose metrics
// and outline are then used.
int glyphIndex(const stbtt_fontinfo& info, char32_t cp) {
  return stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
}

// stb_truetype trusts every offset in the file; this walks the parts it reads and returns what is wrong, or
// an empty string for a font it can read without leaving the bytes.
class FontCheck {
 public:
  explicit FontCheck(const std::vector<unsigned char>& b) : b_(b) {}

  // The order matters: directory first, then table sizes, then glyph count and location format,
  // which glyphStart and checkGlyph depend on. The first problem found ends the run.
  std::string run() {
    if (b_.size() < 12) return "too short for a font";
    const std::uint32_t tag = u32(0);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */) return "not a TrueType font";
    const std::size_t tables = u16(4);
    // The header takes 12 bytes and each directory record 16, so 10 tables need at least 172
    // bytes.
    if (12 + 16 * tables > b_.size()) return "table directory past the end of the file";
    for (std::size_t i = 0; i < tables; ++i) {
      const std::size_t rec = 12 + 16 * i;
      // Held in 64 bits so that adding two 32-bit values from the file cannot wrap round and pass
      // the test below.
      const std::uint64_t off = u32(rec + 8), len = u32(rec + 12);
      if (off + len > b_.size()) return "table past the end of the file";
      const std::string name(reinterpret_cast<const char*>(&b_[rec]), 4);
      if (name == "cmap") cmap_ = {off, len};
      if (name == "head") head_ = {off, len};
      if (name == "hhea") hhea_ = {off, len};
      if (name == "hmtx") hmtx_ = {off, len};
      if (name == "loca") loca_ = {off, len};
      if (name == "glyf") glyf_ = {off, len};
      if (name == "maxp") maxp_ = {off, len};
    }
    for (const Table* t : {&cmap_, &head_, &hhea_, &hmtx_, &loca_, &glyf_, &maxp_})
      if (!t->found()) return "a required table is missing";
    // These minimum lengths cover the fields read below: the glyph count in maxp, the metric count
    // in hhea and the location format in head.
    if (head_.len < 54 || hhea_.len < 36 || maxp_.len < 6) return "a header table is too short";
    glyphs_ = u16(maxp_.off + 4);
    const std::size_t metrics = u16(hhea_.off + 34);
    // The first glyphs have 4-byte entries and the rest only 2 bytes: 5 glyphs with 3 full metrics
    // need 12 + 4 = 16 bytes. Refusing zero metrics also refuses a font with no glyphs.
    if (metrics == 0 || metrics > glyphs_ || hmtx_.len < 4 * metrics + 2 * (glyphs_ - metrics))
      return "horizontal metrics do not match the glyph count";
    longLoca_ = u16(head_.off + 50) != 0;
    // There is one more location than there are glyphs, because a glyph ends where the next one
    // starts.
    if (loca_.len < (glyphs_ + 1) * (longLoca_ ? 4u : 2u)) return "glyph locations too short";
    // All ranges are checked before any outline is read, since a composite glyph may refer to a
    // glyph with a higher index.
    for (std::size_t g = 0; g < glyphs_; ++g) {
      const std::uint64_t a = glyphStart(g), e = glyphStart(g + 1);
      if (a > e || e > glyf_.len) return "a glyph lies outside the glyph table";
    }
    if (std::string why = checkCmap(); !why.empty()) return why;
    for (std::size_t g = 0; g < glyphs_; ++g)
      if (std::string why = checkGlyph(g, 0); !why.empty()) return why;
    return {};
  }

 private:
  struct Table {
    std::uint64_t off = 0, len = 0;
    // A table that is listed but empty counts as missing.
    bool found() const { return len > 0; }
  };

  // Big-endian: bytes 01 02 give 258. Reading past the end gives 0 instead of touching memory
  // outside the vector.
  std::uint32_t u16(std::size_t at) const {
    return at + 2 > b_.size() ? 0u : static_cast<std::uint32_t>(b_[at] << 8 | b_[at + 1]);
  }
  std::uint32_t u32(std::size_t at) const { return u16(at) << 16 | u16(at + 2); }
  // The short format stores half the offset, so a stored 50 means byte 100.
  std::uint64_t glyphStart(std::size_t g) const {
    return longLoca_ ? u32(loca_.off + 4 * g) : 2u * static_cast<std::uint64_t>(u16(loca_.off + 2 * g));
  }

  std::string checkCmap() const {
    if (cmap_.len < 4) return "character map too short";
    const std::size_t subtables = u16(cmap_.off + 2);
    if (4 + 8 * subtables > cmap_.len) return "character map directory too short";
    for (std::size_t i = 0; i < subtables; ++i) {
      const std::uint64_t off = u32(cmap_.off + 4 + 8 * i + 4);
      if (off + 4 > cmap_.len) return "character map outside its table";
      const std::uint64_t at = cmap_.off + off;
      const std::uint32_t format = u16(at);
      // Formats 0, 4 and 6 give their length in 16 bits, 12 and 13 in 32.
      const std::uint64_t len = format >= 8 ? (off + 8 > cmap_.len ? ~0ull : u32(at + 4)) : u16(at + 2);
      if (len < 4 || off + len > cmap_.len) return "character map outside its table";
      // The 16-bit field at +6 is twice the segment count, and four arrays of that many bytes
      // follow: 3 segments store 6 and need 16 + 24 = 40 bytes.
      if (format == 4 && (len < 14 || 16 + 4 * static_cast<std::uint64_t>(u16(at + 6)) > len))
        return "character map segments outside their table";
      if (format == 12 || format == 13) {
        // Each group takes 12 bytes after a 16-byte header, so 2 groups need 40.
        if (len < 16 || 16 + 12 * static_cast<std::uint64_t>(u32(at + 12)) > len)
          return "character map groups outside their table";
      }
    }
    return {};
  }

  // Simple glyphs: every count and coordinate inside the glyph's bytes. Composite glyphs: known parts, no
  // loop.
  std::string checkGlyph(std::size_t g, int depth) const {
    // Ends reference loops that pass through several glyphs; a glyph naming itself directly is
    // refused further down.
    if (depth > 8) return "composite glyphs nest too deeply";
    const std::uint64_t start = glyphStart(g), end = glyphStart(g + 1);
    // Equal offsets mean a glyph with no outline, such as a space, which is valid.
    if (start == end) return {};
    if (end - start < 10) return "a glyph is too short";
    const std::uint64_t base = glyf_.off + start, size = end - start;
    const auto contours = static_cast<std::int16_t>(u16(base));
    if (contours >= 0) {
      std::uint64_t at = 10 + 2 * static_cast<std::uint64_t>(contours);
      if (at + 2 > size) return "a glyph's contours run past it";
      // The last contour's end index is the highest point number, so the point count is one more.
      const std::uint64_t points = contours == 0 ? 0 : u16(base + at - 2) + 1ull;
      at += 2 + u16(base + at);
      // Coordinates follow the flags and vary in size, so their bytes are added up while the flags
      // are walked. Flags 0x0A with a repeat byte of 4 stand for 5 points, with 5 bytes of x and
      // 10 of y.
      std::uint64_t xBytes = 0, yBytes = 0;
      for (std::uint64_t p = 0; p < points;) {
        if (at >= size) return "a glyph's points run past it";
        const unsigned flags = b_[base + at++];
        std::uint64_t repeat = 1;
        if (flags & 8) {
          if (at >= size) return "a glyph's points run past it";
          repeat += b_[base + at++];
        }
        xBytes += repeat * ((flags & 2) ? 1 : (flags & 16) ? 0 : 2);
        yBytes += repeat * ((flags & 4) ? 1 : (flags & 32) ? 0 : 2);
        p += repeat;
      }
      if (at + xBytes + yBytes > size) return "a glyph's points run past it";
      return {};
    }
    std::uint64_t at = 10;
    for (;;) {
      if (at + 4 > size) return "a composite glyph runs past it";
      const std::uint32_t flags = u16(base + at);
      const std::uint32_t part = u16(base + at + 2);
      if (part >= glyphs_ || part == g) return "a composite glyph names a missing part";
      if (std::string why = checkGlyph(part, depth + 1); !why.empty()) return why;
      // Steps over this part's record: 4 bytes of flags and glyph index, 2 or 4 of arguments, then
      // an optional transform. Flags 0x29 give 4 + 4 + 2 = 10 bytes, and bit 0x20 says another
      // part follows.
      at += 4 + ((flags & 1) ? 4 : 2);
      at += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
      if (at > size) return "a composite glyph runs past it";
      if (!(flags & 0x20)) return {};
    }
  }

  const std::vector<unsigned char>& b_;
  Table cmap_, head_, hhea_, hmtx_, loca_, glyf_, maxp_;
  std::size_t glyphs_ = 0;
  bool longLoca_ = false;
};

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
  // An empty file gets this far and is refused by the size check in decode.
  data->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return decode(std::move(data->bytes), path);
}

std::shared_ptr<const Font> Font::decode(std::vector<unsigned char> bytes, const std::string& path) {
  auto data = std::make_unique<Data>();
  data->bytes = std::move(bytes);
  // Must come before stbtt_InitFont, which follows offsets in the bytes without knowing how many
  // there are.
  if (const std::string why = FontCheck(data->bytes).run(); !why.empty())
    throw std::runtime_error(path + ": cannot read the font (" + why + ")");
  if (!stbtt_InitFont(&data->info, data->bytes.data(), 0))
    throw std::runtime_error(path + ": cannot read the font (not a TrueType font)");
  stbtt_GetFontVMetrics(&data->info, &data->ascent, &data->descent, &data->lineGap);
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<const Font>(new Font(std::move(data), path));
}

std::shared_ptr<const Font> Font::defaultFont() {
  // Initialized once even when threads race here. If load throws, the exception reaches the caller
  // and the next call tries again.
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
  // The font stores descent as a negative number below the baseline, hence the sign change.
  return static_cast<float>(-data_->descent) * scale(size);
}

float Font::lineHeight(float size) const {
  // Descent is negative, so subtracting it adds: 1900 + 500 + 0 units at 2000 units per em and
  // size 20 give 24 pixels.
  return static_cast<float>(data_->ascent - data_->descent + data_->lineGap) * scale(size);
}

float Font::advance(char32_t codepoint, float size) const {
  int adv = 0, lsb = 0;
  // The left side bearing is fetched only because the call returns both; the pen moves by the
  // advance alone.
  stbtt_GetGlyphHMetrics(&data_->info, glyphIndex(data_->info, codepoint), &adv, &lsb);
  return static_cast<float>(adv) * scale(size);
}

float Font::kerning(char32_t left, char32_t right, float size) const {
  const int k =
      stbtt_GetGlyphKernAdvance(&data_->info, glyphIndex(data_->info, left), glyphIndex(data_->info, right));
  return static_cast<float>(k) * scale(size);
}

float Font::measureWidth(std::string_view text, float size) const {
  // With no maxWidth, layout breaks only at newlines.
  return layout(text, size).width();
}

namespace {

// Places glyphs on one line, keeping pen positions and the width without trailing spaces.
class LineBuilder {
 public:
  LineBuilder(const Font& font, float size) : font_(font), size_(size) {}

  // Where the glyph would start and end if appended.
  std::pair<float, float> span(char32_t cp) const {
    // prev_ is 0 at the start of a line, so the first glyph gets no kerning and sits at 0.
    const float x = pen_ + (prev_ ? font_.kerning(prev_, cp, size_) : 0.0f);
    return {x, x + font_.advance(cp, size_)};
  }
  void append(char32_t cp) {
    // Taken before pen_ and prev_ change, since span depends on both.
    auto [x, end] = span(cp);
    line_.glyphs.push_back({cp, x});
    pen_ = end;
    prev_ = cp;
    // Only non-space glyphs extend the width, which is how trailing spaces stay out of it while
    // spaces between words still count.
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
    // The stored width still covers the glyphs carried away, so it is measured again from the last
    // glyph that stays.
    if (keepFrom >= 0)
      line_.width = line_.glyphs.empty()
                        ? 0.0f
                        : line_.glyphs.back().x + font_.advance(line_.glyphs.back().codepoint, size_);
    TextLine done = std::move(line_);
    line_ = {};
    pen_ = 0.0f;
    prev_ = 0;
    lastSpace_ = -1;
    // Carried glyphs are appended afresh, not copied, because their positions and kerning must
    // restart from the new line's beginning. The state above has to be reset first.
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

// Yields at least one line, even for empty text, and text ending in a newline gets an empty last
// line.
TextLayout Font::layout(std::string_view text, float size, float maxWidth) const {
  TextLayout out;
  out.size = size;
  out.ascent = ascent(size);
  out.lineHeight = lineHeight(size);
  LineBuilder line(*this, size);
  // Absorbs float rounding, so a line that just fits maxWidth is not broken.
  constexpr float kSlack = 1e-3f;
  for (char32_t cp : decodeUtf8(text)) {
    if (cp == U'\r') continue;
    if (cp == U'\n') {
      out.lines.push_back(line.finish());
      continue;
    }
    if (cp == U'\t') cp = U' ';
    // Spaces never cause a break: they may hang past the edge and are dropped when the next word
    // wraps. hasInk keeps a glyph wider than maxWidth from breaking again and again; it is placed
    // on its own line and overhangs.
    if (maxWidth > 0.0f && cp != U' ' && line.hasInk() && line.span(cp).second > maxWidth + kSlack) {
      // For "aa bb" overflowing at the second b, the last space is at index 2, so glyphs from
      // index 3 on move down. Without a space, the line breaks right before cp.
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
  // The box has y pointing down from the baseline, so y0 = -12 and y1 = 3 give a height of 15 and
  // a top of 12.
  g.top = -y0;
  g.coverage.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
  // Blank glyphs such as a space return with empty coverage. Rows are packed, so the stride passed
  // is the width itself.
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
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence.
    const int extra = b0 < 0x80           ? 0
                      : (b0 >> 5) == 0x6  ? 1
                      : (b0 >> 4) == 0xE  ? 2
                      : (b0 >> 3) == 0x1E ? 3
                                          : -1;
    // A sequence cut off by the end of the text is caught here, before its missing bytes would be
    // read. Only one byte is skipped, so decoding resumes at the very next one.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. E2 82 AC starts as 2, becomes 0x82 and ends as
    // 0x20AC, the euro sign.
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
    // Also refuses longer encodings than needed, surrogates and values above U+10FFFF: C0 80
    // decodes to 0, below the minimum of 0x80, and comes out as two U+FFFD. Testing ok first skips
    // the range checks for a broken sequence.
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
