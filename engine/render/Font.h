#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A glyph placed on a line: its pen position from the line's start, in pixels.
struct PlacedGlyph {
  char32_t codepoint = 0;
  float x = 0.0f;
};

struct TextLine {
  std::vector<PlacedGlyph> glyphs;
  float width = 0.0f;  // advance of the line without trailing spaces
};

// Text broken into lines at one size. Line i's baseline sits ascent + i × lineHeight below the top.
struct TextLayout {
  std::vector<TextLine> lines;
  float size = 0.0f;
  float ascent = 0.0f;
  float lineHeight = 0.0f;

  float width() const;
  float height() const { return static_cast<float>(lines.size()) * lineHeight; }
};

// Coverage of one glyph, 8 bits a pixel, rows top down. (left, top) place it from the pen position on the
// baseline: x to the right, y upwards.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<std::uint8_t> coverage;
};

// A TrueType font: metrics, measuring, line breaking and glyph rasterizing, with no GL, so the UI can lay
// text out headless exactly as it is drawn. Sizes are em sizes in pixels; text is UTF-8.
class Font {
 public:
  // Throws std::runtime_error naming the file when it cannot be read or is no font.
  static std::shared_ptr<const Font> load(const std::string& path);
  // The same from a font file's bytes; `path` names them in errors.
  static std::shared_ptr<const Font> decode(std::vector<unsigned char> bytes, const std::string& path);
  // DejaVu Sans (VORLAITH_FONT_PATH), loaded on first use.
  static std::shared_ptr<const Font> defaultFont();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return path_; }
  // Distinguishes fonts in glyph caches.
  int id() const { return id_; }

  float ascent(float size) const;   // above the baseline
  float descent(float size) const;  // below the baseline, as a positive distance
  float lineHeight(float size) const;
  float advance(char32_t codepoint, float size) const;
  float kerning(char32_t left, char32_t right, float size) const;

  // Width of the widest line ("\n" breaks lines).
  float measureWidth(std::string_view text, float size) const;
  // Lines at "\n" and, when maxWidth > 0, wherever a line would pass maxWidth: at spaces, or inside a word
  // that is wider than maxWidth on its own.
  TextLayout layout(std::string_view text, float size, float maxWidth = 0.0f) const;

  GlyphBitmap rasterize(char32_t codepoint, float size) const;

  // UTF-8 to code points; malformed bytes become U+FFFD.
  static std::u32string decodeUtf8(std::string_view text);

 private:
  struct Data;
  explicit Font(std::unique_ptr<Data> data, std::string path);
  float scale(float size) const;

  std::unique_ptr<Data> data_;
  std::string path_;
  int id_;
};

}  // namespace engine
