/*
 * Checks that analytics events are kept in memory and appended to a file as one JSON object per
 * line. Event calls queue their lines, and flush or the end of the service's life gets them onto
 * disk, so the tests read the file only after one of those. Events count only after initialize.
 * Failures go to a log that writes into the fixture's string stream, where tests can count them.
 */
#include "engine/services/LocalAnalytics.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace engine {
namespace {

using nlohmann::json;

// A final piece without a newline counts as a line, and a trailing newline adds no empty one:
// "a\nb" and "a\nb\n" both give two entries. The cut-off line test depends on this.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Same length as the shape, digits where it has 'd', every other character as it stands.
bool hasShape(const std::string& text, const std::string& shape) {
  // Equal lengths are required first, which also keeps shape[i] in range below. With the shape
  // "dddd-dd", "2024-01" matches while "2024/01" and "2024-1" do not.
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

int countOf(const std::string& text, const std::string& part) {
  int count = 0;
  // The search resumes one character after the last hit, so overlapping matches count too: "aa" is
  // found twice in "aaa".
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class LocalAnalyticsTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return LocalAnalytics::fileIn(dir.path()); }
  LocalAnalytics make(const std::filesystem::path& where) {
    // Debug output is off, so the errors stream receives error lines only and can be compared with
    // an empty string.
    return LocalAnalytics(where, Secret("game-key"), Secret("secret-key"), ServiceLog(errors, false));
  }

  TempDir dir;
  // Lives in the fixture, so it outlasts the service that each test holds as a local and can still
  // take errors logged while that service stops.
  std::ostringstream errors;
};

TEST_F(LocalAnalyticsTest, EachEventIsOneJsonLineWithItsFieldsAndIsKeptInMemoryInOrder) {
  struct Case {
    AnalyticsEvent::Kind kind;
    ProgressionStatus status;
    std::string name;
    std::optional<float> value;
    const char* statusField;  // null: no status field
  };
  // The fourth name holds a quote, a backslash, a newline and a two-byte UTF-8 character. If the
  // newline reached the file unescaped, the event would spread over two lines and the line count
  // below would be wrong.
  const std::vector<Case> cases = {
      {AnalyticsEvent::Kind::Progression, ProgressionStatus::Start, "level0001", {}, "start"},
      {AnalyticsEvent::Kind::Progression, ProgressionStatus::Fail, "level0001", {}, "fail"},
      {AnalyticsEvent::Kind::Progression, ProgressionStatus::Complete, "level0002", {}, "complete"},
      {AnalyticsEvent::Kind::Custom, {}, "quote\" back\\slash\nnewline \xC3\xA9", 0.1f, nullptr},
      {AnalyticsEvent::Kind::Custom, {}, "no value", {}, nullptr},
  };
  std::string session;
  {
    LocalAnalytics analytics(make(file()));
    analytics.initialize();
    // Copied out because the service is gone by the time the file is read.
    session = analytics.sessionId();
    for (const Case& c : cases) {
      if (c.kind == AnalyticsEvent::Kind::Progression) {
        analytics.progressionEvent(c.status, c.name);
      } else {
        analytics.customEvent(c.name, c.value);
      }
    }
    ASSERT_EQ(analytics.events().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
      EXPECT_EQ(analytics.events()[i].name, cases[i].name);
      EXPECT_EQ(analytics.events()[i].kind, cases[i].kind);
    }
  }  // stopping the service writes everything queued

  EXPECT_EQ(session.size(), 32u);
  EXPECT_EQ(session.find_first_not_of("0123456789abcdef"), std::string::npos) << session;
  const std::vector<std::string> written = lines(TempDir::read(file()));
  // Asserted, not just expected, because the loop indexes written by the positions in cases.
  ASSERT_EQ(written.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(written[i]);
    ASSERT_TRUE(json::accept(written[i]));
    const json line = json::parse(written[i]);
    const Case& c = cases[i];
    EXPECT_TRUE(hasShape(line.at("time"), "dddd-dd-ddTdd:dd:dd.dddZ")) << line.at("time");
    EXPECT_EQ(line.at("session"), session);
    EXPECT_EQ(line.at("kind"), c.kind == AnalyticsEvent::Kind::Progression ? "progression" : "custom");
    EXPECT_EQ(line.at("name"), c.name);
    // Fields that do not apply must be missing from the object altogether; a null in their place
    // would fail here and in the value check.
    EXPECT_EQ(line.contains("status"), c.statusField != nullptr);
    if (c.statusField) {
      EXPECT_EQ(line.at("status"), c.statusField);
    }
    EXPECT_EQ(line.contains("value"), c.value.has_value());
    if (c.value) {
      EXPECT_EQ(line.at("value").get<double>(), 0.1);  // written as 0.1, not 0.100000001
    }
  }
}

TEST_F(LocalAnalyticsTest, NamesThatAreNotUtf8StillGiveAValidLine) {
  {
    LocalAnalytics analytics(make(file()));
    analytics.initialize();
    // The bytes FF and FE never occur in UTF-8, and nlohmann's dump throws on them in its default
    // strict mode. The event must still yield one valid line without an error; how the name is
    // altered is left open.
    analytics.customEvent("broken \xFF\xFE name");
  }
  const std::vector<std::string> written = lines(TempDir::read(file()));
  ASSERT_EQ(written.size(), 1u);
  EXPECT_TRUE(json::accept(written[0])) << written[0];
  EXPECT_EQ(errors.str(), "");
}

TEST_F(LocalAnalyticsTest, FlushMakesQueuedLinesVisibleWhileRunning) {
  LocalAnalytics analytics(make(file()));
  analytics.initialize();
  analytics.progressionEvent(ProgressionStatus::Start, "level0001");
  analytics.flush();
  // The file is read straight after flush returns, so flush has to wait until the queued lines are
  // written and not merely ask for it.
  EXPECT_EQ(lines(TempDir::read(file())).size(), 1u);
  analytics.progressionEvent(ProgressionStatus::Complete, "level0001");
  analytics.flush();
  EXPECT_EQ(lines(TempDir::read(file())).size(), 2u);
}

TEST_F(LocalAnalyticsTest, EventsBeforeInitializeAreNeitherKeptNorWritten) {
  LocalAnalytics analytics(make(file()));
  analytics.progressionEvent(ProgressionStatus::Start, "level0001");
  analytics.customEvent("early");
  // Flushing with nothing accepted must not create the file either, as the last check shows.
  analytics.flush();
  EXPECT_TRUE(analytics.events().empty());
  EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(LocalAnalyticsTest, UnwritableLocationIsReportedOnceAndEveryCallKeepsWorking) {
  const std::filesystem::path blocker = dir.path() / "blocker";
  std::ofstream(blocker) << "a file where a folder should be";
  const std::filesystem::path folderAsFile = dir.path() / "folder.jsonl";
  std::filesystem::create_directory(folderAsFile);

  // The two paths fail differently: the first has a regular file as its parent, so no folder can
  // be made there, and the second is itself a folder and cannot be opened for writing.
  for (const std::filesystem::path& where : {blocker / "analytics.jsonl", folderAsFile}) {
    SCOPED_TRACE(where.string());
    // Emptied for each path, so the count of one below applies to each location separately.
    errors.str("");
    {
      LocalAnalytics analytics(make(where));
      analytics.initialize();
      for (int i = 0; i < 10; ++i) {
        analytics.progressionEvent(ProgressionStatus::Start, "level" + std::to_string(i));
        // Flushes after events 0, 3, 6 and 9, so a report per batch would show up as several
        // errors.
        if (i % 3 == 0) analytics.flush();  // several batches, each meeting the failure
      }
      EXPECT_EQ(analytics.events().size(), 10u);
    }
    // Counted after the service has stopped, so a second report made while shutting down would be
    // caught as well.
    EXPECT_EQ(countOf(errors.str(), "vorlaith error:"), 1) << errors.str();
    EXPECT_NE(errors.str().find(where.string()), std::string::npos) << errors.str();
  }
}

TEST_F(LocalAnalyticsTest, AppendsAfterAPreviousRunWithoutJoiningItsCutOffLine) {
  // Leaves one whole record and one that breaks off without a newline, as an interrupted run
  // would. The temporary stream closes at the end of the statement, so the text is on disk before
  // the service starts.
  std::ofstream(file()) << R"({"time":"2024-01-01T00:00:00.000Z","session":"a","kind":"custom","name":"x"})"
                        << "\n{\"time\":\"2024-01-01T00:00";
  {
    LocalAnalytics analytics(make(file()));
    analytics.initialize();
    analytics.progressionEvent(ProgressionStatus::Start, "level0001");
  }
  const std::vector<std::string> written = lines(TempDir::read(file()));
  // The three lines are the whole old record, the broken one and the new event. Had the new event
  // been joined to the broken record, there would be only two lines and the event could not be
  // parsed.
  ASSERT_EQ(written.size(), 3u);
  EXPECT_TRUE(json::accept(written[0]));
  EXPECT_EQ(json::parse(written[2]).at("name"), "level0001");
}

}  // namespace
}  // namespace engine
