/*
 * Checks text measuring, line layout, UTF-8 decoding, glyph rasterizing and the loading of font
 * files. Most tests use the default font and compare results with other measurements of the same
 * font, so few of them depend on its exact metrics. Layouts are flattened to one string per line
 * to check where the breaks fall. The loading tests feed in missing, truncated and altered fonts
 * and expect a runtime error whose message names the file.
 */
#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Font;

// Each codepoint is narrowed to one char, so this suits only the ASCII text used by the layout
// tests.
std::vector<std::string> lineTexts(const engine::TextLayout& layout) {
  std::vector<std::string> out;
  for (const auto& line : layout.lines) {
    std::string s;
    for (const auto& g : line.glyphs) s.push_back(static_cast<char>(g.codepoint));
    out.push_back(s);
  }
  return out;
}

class FontTest : public ::testing::Test {
 protected:
  const Font& font = *Font::defaultFont();
};

TEST_F(FontTest, WidthIsTheSumOfAdvancesAndKerning) {
  EXPECT_EQ(font.measureWidth("", 32), 0.0f);
  const float a = font.advance(U'A', 32), v = font.advance(U'V', 32);
  EXPECT_GT(a, 0.0f);
  EXPECT_FLOAT_EQ(font.measureWidth("A", 32), a);
  // "AV" is a classic kerning pair: the V tucks under the A.
  const float kern = font.kerning(U'A', U'V', 32);
  EXPECT_LT(kern, 0.0f);
  EXPECT_FLOAT_EQ(font.measureWidth("AV", 32), a + kern + v);
}

TEST_F(FontTest, WidthScalesWithTheSize) {
  const float small = font.measureWidth("Shells: 12", 20);
  EXPECT_GT(small, 20.0f);
  EXPECT_NEAR(font.measureWidth("Shells: 12", 60), small * 3.0f, 1e-3f);
}

TEST_F(FontTest, DigitsShareOneWidthSoCountersDoNotJitter) {
  const float ones = font.measureWidth("1111", 48);
  // Equal totals for mixed digits need equal advances and no net kerning between the neighbours,
  // so "1234" and "9075" are tried besides the repeated ones.
  for (const char* digits : {"0000", "4444", "8888", "1234", "9075"})
    EXPECT_FLOAT_EQ(font.measureWidth(digits, 48), ones) << digits;
}

TEST_F(FontTest, MultipleLinesMeasureTheWidestAndStackByLineHeight) {
  const auto layout = font.layout("ab\nabcd\n", 24);
  // The final newline opens a third, empty line, which also counts towards the height below.
  EXPECT_EQ(lineTexts(layout), (std::vector<std::string>{"ab", "abcd", ""}));
  EXPECT_FLOAT_EQ(layout.width(), font.measureWidth("abcd", 24));
  EXPECT_FLOAT_EQ(layout.height(), 3 * font.lineHeight(24));
  EXPECT_GT(font.lineHeight(24), font.ascent(24) + font.descent(24) - 1e-4f);
}

TEST_F(FontTest, TrailingSpacesDoNotCountTowardsTheWidth) {
  EXPECT_FLOAT_EQ(font.measureWidth("Play   ", 30), font.measureWidth("Play", 30));
  // Leading spaces do take up room, unlike trailing ones.
  EXPECT_GT(font.measureWidth("   Play", 30), font.measureWidth("Play", 30));
}

TEST_F(FontTest, WrapsAtSpacesAndInsideWordsTooLongForALine) {
  const float size = 20;
  struct Case {
    std::string text;
    // The limit is the measured width of this text, so the cases hold without writing down any
    // pixel widths.
    std::string fitsOnALine;
    std::vector<std::string> lines;
  };
  // With room for "one two thre" the last word still moves down whole, since words are split only
  // when they are too long for a line of their own. Both spaces of "one  two" vanish at the break,
  // and the long word after "go" starts on a fresh line before it is cut.
  const std::vector<Case> cases = {
      {"one two three", "one two", {"one two", "three"}},
      {"one two three", "one two thre", {"one two", "three"}},
      {"one two three", "one two three", {"one two three"}},
      {"one  two", "one", {"one", "two"}},
      {"abcdefghij", "abcde", {"abcde", "fghij"}},
      {"go abcdefghij", "abcde", {"go", "abcde", "fghij"}},
  };
  for (const Case& c : cases) {
    const float maxWidth = font.measureWidth(c.fitsOnALine, size);
    const auto layout = font.layout(c.text, size, maxWidth);
    EXPECT_EQ(lineTexts(layout), c.lines) << c.text << " in the width of \"" << c.fitsOnALine << "\"";
    for (const auto& line : layout.lines) EXPECT_LE(line.width, maxWidth + 1e-3f) << c.text;
  }
}

TEST_F(FontTest, WrappedLinesStartAtTheirOwnLeftEdge) {
  const auto layout = font.layout("left right", 20, font.measureWidth("right", 20));
  ASSERT_EQ(layout.lines.size(), 2u);
  // Glyph positions restart at zero on each line instead of running on from the line before.
  EXPECT_EQ(layout.lines[1].glyphs.front().x, 0.0f);
  EXPECT_FLOAT_EQ(layout.lines[1].width, font.measureWidth("right", 20));
}

TEST_F(FontTest, DecodesUtf8AndReplacesMalformedBytes) {
  // Sequences of one, two and three bytes each give one codepoint.
  EXPECT_EQ(Font::decodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::u32string{U'a', 0xE9, 0x20AC}));
  // A lead byte with nothing after it gives a single replacement character.
  EXPECT_EQ(Font::decodeUtf8("\xC3"), std::u32string{0xFFFD});
  // An overlong form is refused byte by byte, and decoding picks up again at the valid `x`.
  EXPECT_EQ(Font::decodeUtf8("\xC0\xAFx"), (std::u32string{0xFFFD, 0xFFFD, U'x'}));
  // These three bytes would encode a surrogate, which UTF-8 forbids, so each of them is replaced.
  EXPECT_EQ(Font::decodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));
}

TEST_F(FontTest, RasterizedGlyphHasInkAroundTheBaseline) {
  const auto g = font.rasterize(U'g', 40);
  EXPECT_GT(g.width, 0);
  EXPECT_GT(g.top, 0);
  EXPECT_GT(g.height, g.top);  // the descender reaches below the baseline
  EXPECT_EQ(g.coverage.size(), static_cast<std::size_t>(g.width * g.height));
  // A space has no ink, so it yields no coverage at all rather than a block of zeros.
  EXPECT_TRUE(font.rasterize(U' ', 40).coverage.empty());
}

TEST(FontLoadTest, MissingOrInvalidFilesNameTheFile) {
  try {
    Font::load("/nonexistent/font.ttf");
    // Reached only if loading did not throw; FAIL ends the test here.
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos);
  }
  EXPECT_THROW(Font::load(VORLAITH_FIXTURES_DIR "/../layering.sh"), std::runtime_error);
}

}  // namespace

namespace {

// Bad font bytes are an error naming the file: cut short anywhere, or with a table pointing past the end.
TEST(FontBytesTest, BadFontsAreErrorsNamingTheFile) {
  const std::string path = VORLAITH_FONT_PATH;
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The cuts below take up to 50000 bytes from the front and 1000 off the end, so the file must be
  // longer than that for them to be real truncations.
  ASSERT_GT(good.size(), 100000u);
  EXPECT_NO_THROW(Font::decode(good, path));

  std::vector<std::vector<unsigned char>> bad = {{}, {0, 1, 0, 0}};
  for (std::size_t n : {12u, 100u, 1000u, 50000u}) bad.emplace_back(good.begin(), good.begin() + n);
  bad.push_back(std::vector<unsigned char>(good.begin(), good.end() - 1000));
  auto pastEnd = good;
  // The file header takes 12 bytes, and the offset sits 8 bytes into the first table record. It is
  // stored high byte first, so 0x7f here makes it at least 0x7f000000, far past the end of the
  // data.
  pastEnd[12 + 8] = 0x7f;  // the first table's offset
  bad.push_back(pastEnd);
  for (std::size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE(i);
    try {
      Font::decode(bad[i], "fonts/bad.ttf");
      // Records the failure without leaving the test, so the remaining bad inputs are still tried.
      ADD_FAILURE() << "decoded";
    } catch (const std::runtime_error& e) {
      // Searching backwards from position 0 can match only at the start, so this tests that the
      // message begins with the given name.
      EXPECT_EQ(std::string(e.what()).rfind("fonts/bad.ttf: cannot read the font (", 0), 0u) << e.what();
    }
  }
}

}  // namespace
