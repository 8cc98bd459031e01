/*
 * Checks the text form of a recording without running the game: single input events, whole files,
 * the content hash and the digest of a state check. Events go through JSON text and back, while
 * file tests write lines into a temporary directory and read them with Recording::read. Damaged
 * input is matched against the full error message in nearly every case, so rewording a message
 * breaks these tests. The tests share only the header line and the write helper.
 */
#include "app/Recording.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

using app::Recording;
using engine::InputEvent;
using engine::Key;
using Kind = InputEvent::Kind;
using nlohmann::json;

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// text can be read back at once, and binary mode keeps line ends as given.
void write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A header that reads without error, with no newline of its own: each case adds that and the lines
// that follow.
const std::string kHeader = R"({"recording":"vorlaith","version":1,"seed":1,"content":"0","prefs":{}})";

TEST(RecordingTest, EveryKindOfEventReadsBackAsItWasWritten) {
  // 0.1 and 1/3 have no exact binary form, so they would show any rounding on the way through
  // text.
  const std::vector<InputEvent> events = {
      {Kind::PointerDown, {10.5f, 1919.25f}},
      {Kind::PointerMove, {0.1f, 1.0f / 3.0f}},
      {Kind::PointerUp, {-3.0f, 4.0f}},
      {Kind::PointerCancel, {7.0f, 8.5f}},
      {Kind::TouchCount, {}, 2},
      {Kind::KeyDown, {}, 0, Key::Space},
      {Kind::KeyUp, {}, 0, Key::Digit7},
      {Kind::ReleaseAll},
      {Kind::Focus, {}, 0},
      {Kind::Iconify, {}, 1},
  };
  for (const InputEvent& e : events) {
    const json line = json::parse(Recording::encode(e).dump());  // through text, as in the file
    const InputEvent back = Recording::decode(line);
    EXPECT_EQ(back.kind, e.kind) << line;
    EXPECT_EQ(back.position, e.position) << line;  // exactly: a replay must put the pointer where it was
    EXPECT_EQ(back.count, e.count) << line;
    EXPECT_EQ(back.key, e.key) << line;
  }
  // Floats are written short, not as the doubles they widen to.
  EXPECT_EQ(json(Recording::exact(0.1f)).dump(), "0.1");
}

TEST(RecordingTest, EventsItCannotReadAreRefusedWithTheReason) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"e":"wave"})", "unknown event \"wave\""},
      {R"({"e":"down","x":1})", "\"y\" must be a number"},
      {R"({"e":"keydown","key":"f13"})", "unknown key \"f13\""},
      {R"({"e":"focus"})", "\"on\" must be true or false"},
      {R"([1,2])", "an event is an object with an \"e\" name"},
  };
  for (const auto& [text, error] : cases) {
    try {
      Recording::decode(json::parse(text));
      // Reached only if decode did not throw. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << text << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), error);
    }
  }
}

TEST(RecordingTest, AFileReadsAsHeaderFramesAndEnd) {
  TempDir dir;
  const auto file = dir.path() / "run.jsonl";
  // Frame 0 carries the screen, scene and check, frame 1 the events and acts. The blank line
  // before the end line must be skipped without a warning.
  write(file, kHeader + "\n" +
                  R"({"f":0,"dt":0.016666668,"screen":[540,960,1],"scene":"Startup","check":{"sum":"1"}})" +
                  "\n" + R"({"f":1,"dt":0.02,"in":[{"e":"down","x":3,"y":4}],"act":[{"sliders":[10,20]}]})" +
                  "\n\n" + R"({"end":{"frames":2}})" + "\n");
  const Recording r = Recording::read(file);
  EXPECT_EQ(r.header["seed"], 1);
  ASSERT_EQ(r.frames.size(), 2u);
  // The short text 0.016666668 parses to the very float that 1/60 gives, so exact equality holds.
  EXPECT_EQ(r.frames[0].dt, 1.0f / 60.0f);
  EXPECT_EQ(r.frames[0].scene, "Startup");
  EXPECT_EQ(*r.frames[0].screen, json::parse("[540,960,1]"));
  EXPECT_TRUE(r.frames[0].check);
  EXPECT_FALSE(r.frames[1].scene);
  ASSERT_EQ(r.frames[1].events.size(), 1u);
  EXPECT_EQ(r.frames[1].events[0].position, glm::vec2(3, 4));
  EXPECT_EQ(r.frames[1].acts.size(), 1u);
  ASSERT_TRUE(r.end);
  EXPECT_EQ((*r.end)["frames"], 2);
  EXPECT_EQ(r.warning, "");
}

TEST(RecordingTest, ALastLineCutShortIsDroppedWithAWarningAndAnyOtherBadLineIsAnError) {
  TempDir dir;
  const auto file = dir.path() / "run.jsonl";
  const std::string frame0 = R"({"f":0,"dt":0.02})";
  // The third line lacks its closing brace and newline, as after an interrupted write; frame 0
  // before it must survive.
  write(file, kHeader + "\n" + frame0 + "\n" + R"({"f":1,"dt":0.0)");
  const Recording cut = Recording::read(file);
  EXPECT_EQ(cut.frames.size(), 1u);
  EXPECT_FALSE(cut.end);
  EXPECT_NE(cut.warning.find(":3: the last line is cut short"), std::string::npos) << cut.warning;

  const std::string name = file.string();
  // Line numbers in the messages count the header as 1. The broken "{oops" line is followed by a
  // good frame, so it cannot pass for a cut last line. A last line that is complete JSON but lacks
  // a field, such as a frame without "dt", is still an error.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", name + ": empty, not a recording"},
      {R"({"hello":1})"
       "\n",
       name + ":1: not a recording (its first line names no \"recording\")"},
      {R"({"recording":"vorlaith","version":2})"
       "\n",
       name + ":1: a recording of version 2; this game reads version 1"},
      {kHeader + "\n" + R"({"f":1,"dt":0.02})" + "\n", name + ":2: frame 0 expected here"},
      {kHeader + "\n" + R"({"f":0})" + "\n", name + ":2: \"dt\" must be a number"},
      {kHeader + "\n" + "{oops\n" + frame0 + "\n", name + ":2: not a JSON object"},
      {kHeader + "\n" + R"({"end":{}})" + "\n" + frame0 + "\n", name + ":3: a line after the end line"},
      {kHeader + "\n" + R"({"f":0,"dt":0.02,"in":[{"e":"up"}]})" + "\n", name + ":2: \"x\" must be a number"},
  };
  for (const auto& [text, error] : cases) {
    write(file, text);
    try {
      Recording::read(file);
      ADD_FAILURE() << text << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), error);
    }
  }
  try {
    Recording::read(dir.path() / "missing.jsonl");
    ADD_FAILURE() << "a missing file was read";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("missing.jsonl: cannot be read"), std::string::npos);
  }
}

TEST(RecordingTest, TheContentHashChangesWithAnyByteOrNameAndOnlyThen) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "levels");
  write(dir.path() / "levels" / "a.json", "{\"shells\":3}");
  write(dir.path() / "b.json", "{}");
  const std::string first = Recording::contentHash(dir.path());
  EXPECT_EQ(first.size(), 16u);
  EXPECT_EQ(Recording::contentHash(dir.path()), first);
  // Same length as before, 3 becoming 4, so only the byte's value can change the hash.
  write(dir.path() / "levels" / "a.json", "{\"shells\":4}");
  const std::string edited = Recording::contentHash(dir.path());
  EXPECT_NE(edited, first);
  std::filesystem::rename(dir.path() / "b.json", dir.path() / "c.json");
  // Compared with the hash after the edit, so the rename alone must account for the difference.
  EXPECT_NE(Recording::contentHash(dir.path()), edited);
}

TEST(RecordingTest, AChecksDigestCoversEveryFieldButItself) {
  const json a = Recording::check({{"mode", "InGameMode"}, {"money", 40}, {"alive", 3}});
  EXPECT_EQ(a["sum"].get<std::string>().size(), 8u);
  EXPECT_EQ(Recording::check(a)["sum"], a["sum"]);  // a stale sum does not count
  for (const char* field : {"mode", "money", "alive"}) {
    json b = a;
    // The copy still holds the old sum, and 1 differs from all three original values, so each pass
    // changes exactly one field.
    b[field] = 1;
    EXPECT_NE(Recording::check(b)["sum"], a["sum"]) << field;
  }
}

}  // namespace
