/*
 * Checks a JSON parser that works through a text in short steps against the ordinary whole-text
 * parse, which supplies the expected result for good and malformed input alike. Each text is run
 * with several piece sizes, since the outcome must not depend on where a piece ends.
 */
#include "engine/data/PiecewiseJson.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataError.h"

namespace {

using engine::PiecewiseJson;

// Parses to the end; the number of steps it took comes back in `steps`.
PiecewiseJson::Json parse(const std::string& text, std::size_t piece, int& steps) {
  PiecewiseJson json(text, "test.json", piece);
  // step returns true on the call that finishes, and that call skips the increment; counting from
  // 1 includes it, so a text parsed in one step gives 1. The result may be taken only after that.
  for (steps = 1; !json.step(); ++steps) {
  }
  return json.take();
}

std::string faultOf(const std::function<void()>& parse) {
  try {
    parse();
  } catch (const engine::DataError& e) {
    return e.issues().at(0).text();
  }
  return "(no fault)";
}

// A piece of 1 puts a boundary at the earliest possible place, even inside escapes, numbers and
// the byte order mark.
const std::size_t kPieces[] = {1, 5, 64, PiecewiseJson::kPiece};

TEST(PiecewiseJsonTest, GivesWhatAParseOfTheWholeTextGives) {
  const std::string texts[] = {
      R"({"name": "Game", "objects": [{"name": "A", "children": []}, {"name": "B", "transform": {}}]})",
      " \r\n\t[ 1 , -2.5e3 , 18446744073709551615 , -9223372036854775808 , 0.1 , true , false , null ] \n",
      R"({"z": 1, "a": {"y": [], "b": {}}, "m": [[[[]]], {"k": [{}]}]})",
      R"(["{not a brace", "]", "\"", "\\", "\\\"]", "\u00e9\ud83c\udfaf", "a,b:c"])",
      R"({"k": 1, "k": [2, 3], "j": 4})",  // a repeated key keeps its first place and its last value
      "\xEF\xBB\xBF{\"bom\": true}",
      "42",
      "\"just a string\"",
      "[]",
      "{}",
  };
  for (const std::string& text : texts) {
    // Comparing dumps also catches members that come back in another order.
    const std::string expected = engine::JsonFile::parse(text, "test.json").dump();
    for (const std::size_t piece : kPieces) {
      SCOPED_TRACE(text + " in pieces of " + std::to_string(piece));
      int steps = 0;
      EXPECT_EQ(parse(text, piece, steps).dump(), expected);
    }
  }
}

TEST(PiecewiseJsonTest, ALongTextTakesManyShortSteps) {
  std::string text = "{\"objects\": [";
  for (int i = 0; i < 200; ++i) text += std::string(i ? "," : "") + R"({"name": "Tile", "at": [1, 2, 3]})";
  text += "]}";
  int steps = 0;
  parse(text, 256, steps);
  // The text has about 6,800 characters, or some 27 pieces of 256, so a count above 200 shows that
  // steps do not end at piece boundaries alone.
  EXPECT_GT(steps, 200);  // every member of the long list is a step of its own
  PiecewiseJson json(text, "test.json", 256);
  // The members are all alike, so half the steps should bring the progress near one half; the
  // bounds leave room for uneven steps.
  for (int i = 0; i < steps / 2; ++i) json.step();
  EXPECT_GT(json.progress(), 0.3f);
  EXPECT_LT(json.progress(), 0.7f);
  parse(text, PiecewiseJson::kPiece, steps);
  EXPECT_EQ(steps, 1);  // short enough to parse whole
}

TEST(PiecewiseJsonTest, MalformedTextGetsTheMessageOfAWholeParse) {
  const std::string texts[] = {
      "",
      "   ",
      R"({"objects": [1, 2,]})",
      R"({"objects": [1 2]})",
      R"({"a": 1,})",
      R"({"a" 1})",
      R"({a: 1})",
      R"({"a": [1, 2})",
      R"({"a": [1, 2]]})",
      R"({"a": "unterminated})",
      R"({"a": tru})",
      R"({"a": 1} trailing)",
      R"({"a": 1}{"b": 2})",
      R"(["a", "b")",
  };
  for (const std::string& text : texts) {
    const std::string expected = faultOf([&] { engine::JsonFile::parse(text, "test.json"); });
    // Makes sure that the text really is malformed; otherwise two equal "(no fault)" results would
    // pass.
    ASSERT_NE(expected, "(no fault)") << text;
    for (const std::size_t piece : kPieces) {
      SCOPED_TRACE(text + " in pieces of " + std::to_string(piece));
      int steps = 0;
      EXPECT_EQ(faultOf([&] { parse(text, piece, steps); }), expected);
    }
  }
}

}  // namespace
