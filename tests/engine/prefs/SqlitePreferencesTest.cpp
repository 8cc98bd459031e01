/*
 * Tests SqlitePreferences against real files in a temporary folder: values that last, writes that
 * land at once, and files that are damaged or belong to something else. RawDatabase opens its own
 * connection to build such files and to look at what the store wrote, while Reports catches the
 * store's messages. Most tests open a store in an inner scope, because closing it is what ends one
 * run and lets the next opening find the file as a later start would. Unreadable files are
 * expected to be moved aside under a timestamped name, with a fresh store in their place.
 */
#include "engine/prefs/SqlitePreferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceEntry;
using engine::SqlitePreferences;

void writeBytes(const fs::path& file, const std::string& bytes) {
  // Truncating matters where a test writes over a file that is already there, and binary mode
  // keeps the bytes as given.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A connection of the test's own, to build files the way another program would and to look inside ours.
class RawDatabase {
 public:
  explicit RawDatabase(const fs::path& file) {
    // Creates the file if there is none. SQLite hands out a handle even when opening fails, so the
    // message can be read here and the destructor still has something to close.
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
  }
  ~RawDatabase() { sqlite3_close(db_); }
  // A copy would close the same handle twice.
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  void exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
      ADD_FAILURE() << error << ": " << sql;
    // The message is allocated by SQLite and must be freed by it; on success it is null and this
    // does nothing.
    sqlite3_free(error);
  }
  // First column of the first row, or "<none>".
  std::string scalar(const std::string& sql, const std::string& parameter = {}) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_);
      return "<error>";
    }
    if (sqlite3_bind_parameter_count(stmt) > 0) {
      sqlite3_bind_text(stmt, 1, parameter.data(), static_cast<int>(parameter.size()), SQLITE_TRANSIENT);
    }
    std::string result = "<none>";
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      // Copied before the statement is finalized, which frees the column's text. Numbers arrive as
      // text too, so callers compare with "9" and not 9.
      result = text ? text : "<null>";
    }
    sqlite3_finalize(stmt);
    return result;
  }

 private:
  sqlite3* db_ = nullptr;
};

// prefs.sqlite3.corrupt-<yyyymmdd>T<hhmmss>Z, perhaps with -<n> after it.
bool isCorruptName(const std::string& name) {
  const std::string prefix = "prefs.sqlite3.corrupt-";
  // A pattern in which '9' stands for a digit and 'T' and 'Z' for themselves.
  const std::string shape = "99999999T999999Z";
  if (name.size() < prefix.size() + shape.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const char c = name[prefix.size() + i];
    if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return false;
  }
  // After the timestamp, nothing or "-2" is accepted, but a bare "-" is not. A side file ending in
  // "-wal" is refused as well, so corruptFiles() counts databases and not their logs.
  const std::string rest = name.substr(prefix.size() + shape.size());
  return rest.empty() ||
         (rest.size() > 1 && rest[0] == '-' &&
          std::all_of(rest.begin() + 1, rest.end(), [](unsigned char c) { return std::isdigit(c); }));
}

std::vector<fs::path> corruptFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (isCorruptName(entry.path().filename().string())) found.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

// Collects what a store reports instead of letting it reach stderr.
struct Reports {
  std::vector<std::string> lines;
  // The callback points at this object, so a Reports must outlive the store it is given to and
  // stay where it is.
  SqlitePreferences::Reporter sink() {
    return [this](std::string_view line) { lines.emplace_back(line); };
  }
};

// Exactly one report, on one line, containing every given part.
void expectOneLine(const Reports& reports, std::initializer_list<std::string> parts) {
  // The assertion leaves just this helper, not the calling test, but it keeps the lines below from
  // indexing an empty list.
  ASSERT_EQ(reports.lines.size(), 1u) << ::testing::PrintToString(reports.lines);
  EXPECT_EQ(reports.lines[0].find('\n'), std::string::npos) << reports.lines[0];
  for (const std::string& part : parts) EXPECT_THAT(reports.lines[0], ::testing::HasSubstr(part));
}

class SqlitePreferencesTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir.path() / "prefs.sqlite3"; }

  TempDir dir;
  Reports reports;
};

TEST_F(SqlitePreferencesTest, ValuesSurviveClosingAndReopening) {
  {
    SqlitePreferences store(dir.path(), reports.sink());
    store.setInt("Level", 4);
    store.setFloat("Money", 1234.5f);
    store.setInt("Death7Soldier2", 1);
    store.setInt("Level", 5);
  }
  {
    SqlitePreferences store(dir.path(), reports.sink());
    EXPECT_EQ(store.getInt("Level", 1), 5);
    EXPECT_EQ(store.getFloat("Money", 0.0f), 1234.5f);
    // "Level" was stored as an int, so it has no float value until the next line replaces it with
    // one.
    EXPECT_EQ(store.getFloat("Level", -1.0f), -1.0f);
    store.setFloat("Level", 0.5f);
    store.setInt("FirstMiss", 1);
  }
  SqlitePreferences store(dir.path(), reports.sink());
  const std::vector<PreferenceEntry> expected = {
      {"Death7Soldier2", 1}, {"FirstMiss", 1}, {"Level", 0.5f}, {"Money", 1234.5f}};
  EXPECT_EQ(store.entries(), expected);
  EXPECT_TRUE(store.persistent());
  EXPECT_TRUE(reports.lines.empty());
  EXPECT_TRUE(corruptFiles(dir.path()).empty());
}

TEST_F(SqlitePreferencesTest, EachSetIsOnDiskBeforeItReturns) {
  SqlitePreferences store(dir.path(), reports.sink());
  const std::string key = "'); DROP TABLE prefs; --";
  store.setInt(key, 9);

  // Read by another connection while the store is still open, as after a crash right after the set.
  RawDatabase other(file());
  // The hostile-looking key is bound as a parameter here too, so the test looks up exactly the
  // text that was set.
  EXPECT_EQ(other.scalar("SELECT value FROM prefs WHERE key = ?1", key), "9");
  EXPECT_EQ(other.scalar("SELECT kind FROM prefs WHERE key = ?1", key), "int");
  EXPECT_EQ(other.scalar("PRAGMA journal_mode"), "wal");
}

TEST_F(SqlitePreferencesTest, CreatesAMissingSaveFolder) {
  // Two levels are missing, so creating the last folder alone would not be enough.
  const fs::path nested = dir.path() / "share" / "vorlaith";
  {
    SqlitePreferences store(nested, reports.sink());
    store.setInt("Level", 2);
    EXPECT_EQ(store.file(), nested / "prefs.sqlite3");
  }
  EXPECT_TRUE(fs::is_regular_file(nested / "prefs.sqlite3"));
  EXPECT_EQ(SqlitePreferences(nested, reports.sink()).getInt("Level", 1), 2);
}

TEST_F(SqlitePreferencesTest, AnEmptyFileIsAFreshStoreNotACorruptOne) {
  // SQLite takes a file of no bytes as a new, empty database, so there is nothing to set aside.
  writeBytes(file(), "");
  SqlitePreferences store(dir.path(), reports.sink());
  EXPECT_TRUE(store.persistent());
  EXPECT_TRUE(reports.lines.empty());
  EXPECT_TRUE(corruptFiles(dir.path()).empty());
}

struct UnreadableCase {
  const char* name;
  // Builds the faulty file at the given path, inside the test, once its temporary folder exists.
  std::function<void(const fs::path&)> make;
};

// GoogleTest finds this by argument lookup and prints the name in place of the object's raw bytes.
void PrintTo(const UnreadableCase& c, std::ostream* out) {
  *out << c.name;
}

// Our own store with enough rows to span many pages.
void fillOurStore(const fs::path& file) {
  // The temporary store is closed at the end of this statement, before the raw connection opens
  // the file. The insert then adds 400 rows with keys of "Death", the number and 40 zeros, making
  // 401 with "Level".
  SqlitePreferences(file.parent_path()).setInt("Level", 1);
  RawDatabase(file).exec(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
      "INSERT INTO prefs SELECT 'Death' || i || hex(zeroblob(20)), 'int', i FROM n");
}

const UnreadableCase kUnreadable[] = {
    {"Garbage", [](const fs::path& file) { writeBytes(file, std::string(5000, '#') + "not a database\n"); }},
    {"ForeignSchema",
     [](const fs::path& file) {
       RawDatabase db(file);
       db.exec(
           "CREATE TABLE accounts (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO accounts VALUES (1, 'x')");
     }},
    {"PrefsTableOfAnotherShape",
     [](const fs::path& file) {
       RawDatabase db(file);
       db.exec("CREATE TABLE prefs (key TEXT, value INTEGER); INSERT INTO prefs VALUES ('Level', 3)");
     }},
    {"OurTableBesideAnother",
     [](const fs::path& file) {
       fillOurStore(file);
       RawDatabase(file).exec("CREATE TABLE extra (x)");
     }},
    {"Truncated",
     [](const fs::path& file) {
       fillOurStore(file);
       // Closing the last connection has moved the write-ahead log into the main file, so this
       // reads the whole database. Half of it keeps a valid header but lacks later pages.
       const std::string bytes = TempDir::read(file);
       ASSERT_GT(bytes.size(), 8192u);
       writeBytes(file, bytes.substr(0, bytes.size() / 2));
     }},
};

class UnreadableStoreTest : public SqlitePreferencesTest,
                            public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableStoreTest, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().make(file());
  // Must be read before the store opens, since opening moves the file away.
  const std::string original = TempDir::read(file());

  {
    SqlitePreferences store(dir.path(), reports.sink());
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.entries().empty());
    store.setInt("Level", 2);
  }

  const std::vector<fs::path> moved = corruptFiles(dir.path());
  ASSERT_EQ(moved.size(), 1u);
  // Byte for byte the same: the old file is moved, not repaired or rewritten.
  EXPECT_EQ(TempDir::read(moved[0]), original);
  expectOneLine(reports, {file().string(), moved[0].string(), "started a fresh one"});

  // The fresh store is sound: it reopens quietly with what was written to it.
  Reports reopened;
  EXPECT_EQ(SqlitePreferences(dir.path(), reopened.sink()).getInt("Level", 1), 2);
  EXPECT_TRUE(reopened.lines.empty());
}

// The case names end up in the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableStoreTest, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that reads but holds rows of the wrong kind: the bad rows are set aside with the old file, every
// sound row carries over into the fresh store, so one bad value does not cost the player's progress.
TEST_F(SqlitePreferencesTest, BadRowsAreSetAsideAndEverySoundRowIsKept) {
  // The rows differ in what is wrong: text under 'float', a fraction under 'int', 4294967296
  // beyond 32 bits, an unknown kind, a blob as key, and two bad rows at once.
  const char* kBadRows[] = {
      "INSERT INTO prefs VALUES ('Money', 'float', 'lots')",
      "INSERT INTO prefs VALUES ('Money', 'int', 2.5)",
      "INSERT INTO prefs VALUES ('Money', 'int', 4294967296)",
      "INSERT INTO prefs VALUES ('Money', 'text', 'x')",
      "INSERT INTO prefs VALUES (x'00ff', 'int', 1)",
      "INSERT INTO prefs VALUES ('Money', 'float', 'lots'), ('FirstMiss', 'int', 'yes')",
  };
  for (const char* bad : kBadRows) {
    SCOPED_TRACE(bad);
    // A folder per case, since the fixture's own would carry one case's moved files into the next.
    const TempDir folder;
    const fs::path at = folder.path() / "prefs.sqlite3";
    fillOurStore(at);
    {
      SqlitePreferences store(folder.path());
      store.setFloat("Bank", 12.5f);
    }
    RawDatabase(at).exec(std::string("PRAGMA ignore_check_constraints = ON; ") + bad);
    const std::string original = TempDir::read(at);

    Reports seen;
    std::vector<PreferenceEntry> kept;
    {
      SqlitePreferences store(folder.path(), seen.sink());
      EXPECT_TRUE(store.persistent());
      kept = store.entries();
      EXPECT_EQ(store.getInt("Level", -1), 1);
      EXPECT_EQ(store.getFloat("Bank", 0.0f), 12.5f);
      // The last of the generated rows, to show that the copying went through to the end.
      EXPECT_EQ(store.getInt("Death400" + std::string(40, '0'), 0), 400);
      // The bad row gives no value under either kind, so both calls fall back to their defaults.
      EXPECT_EQ(store.getFloat("Money", -1.0f), -1.0f);
      EXPECT_EQ(store.getInt("Money", -1), -1);
    }
    // 400 generated rows, "Level" and "Bank".
    EXPECT_EQ(kept.size(), 402u);
    const std::vector<fs::path> moved = corruptFiles(folder.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(TempDir::read(moved[0]), original);
    expectOneLine(seen, {at.string(), moved[0].string(), "bad row", "with the other 402 values"});

    // The fresh store holds the sound rows on disk and reopens quietly.
    Reports reopened;
    EXPECT_EQ(SqlitePreferences(folder.path(), reopened.sink()).entries(), kept);
    EXPECT_TRUE(reopened.lines.empty()) << ::testing::PrintToString(reopened.lines);
  }
}

TEST_F(SqlitePreferencesTest, SideFilesMoveWithTheUnreadableFile) {
  // A foreign database whose last commit still lives in its write-ahead log.
  const fs::path elsewhere = dir.path() / "elsewhere";
  fs::create_directory(elsewhere);
  {
    RawDatabase foreign(elsewhere / "other.db");
    // Without automatic checkpoints the commits stay in the log. The connection also has to remain
    // open during the copying below, because closing the last one would fold the log into the main
    // file and delete it.
    foreign.exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE TABLE notes (text TEXT)");
    foreign.exec("INSERT INTO notes VALUES ('only in the log')");
    // The empty suffix is the database itself; the other two are its log and the log's
    // shared-memory index.
    for (const char* suffix : {"", "-wal", "-shm"}) {
      fs::copy_file(elsewhere / ("other.db" + std::string(suffix)),
                    dir.path() / ("prefs.sqlite3" + std::string(suffix)));
    }
  }

  {
    SqlitePreferences store(dir.path(), reports.sink());
    store.setInt("Level", 3);
    EXPECT_EQ(store.entries().size(), 1u);
  }

  const std::vector<fs::path> moved = corruptFiles(dir.path());
  ASSERT_EQ(moved.size(), 1u);
  // SQLite looks for a log under the database's own name plus "-wal", so the log must take the new
  // name too. The row read next exists nowhere else, which proves the pair still fits together.
  EXPECT_TRUE(fs::exists(moved[0].string() + "-wal"));
  EXPECT_EQ(RawDatabase(moved[0]).scalar("SELECT text FROM notes"), "only in the log");
  RawDatabase fresh(file());
  // A log left at the old name could have been taken for the fresh store's own; the foreign table
  // must not turn up here.
  EXPECT_EQ(fresh.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'notes'"), "0");
  EXPECT_EQ(fresh.scalar("SELECT value FROM prefs WHERE key = 'Level'"), "3");
}

TEST_F(SqlitePreferencesTest, EveryUnreadableFileIsKept) {
  writeBytes(file(), "first garbage");
  { SqlitePreferences store(dir.path(), reports.sink()); }
  writeBytes(file(), "second garbage");
  { SqlitePreferences store(dir.path(), reports.sink()); }

  const std::vector<fs::path> moved = corruptFiles(dir.path());
  // Both moves may fall within the same second, so the second must not replace the first file; a
  // number after the timestamp keeps the names apart.
  ASSERT_EQ(moved.size(), 2u);
  std::vector<std::string> contents = {TempDir::read(moved[0]), TempDir::read(moved[1])};
  // Sorted by content, because the order of the file names need not match the order of the runs.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(SqlitePreferencesTest, WithoutAUsableFolderPlayGoesOnInMemory) {
  // A regular file in the middle of the path makes it impossible to create the folder.
  writeBytes(dir.path() / "occupied", "a file where the save folder should be");
  SqlitePreferences store(dir.path() / "occupied" / "vorlaith", reports.sink());

  EXPECT_FALSE(store.persistent());
  store.setInt("Level", 2);
  EXPECT_EQ(store.getInt("Level", 1), 2);
  expectOneLine(reports, {"will not be kept"});
}

TEST_F(SqlitePreferencesTest, AFailingWriteIsReportedOnceAndPlayGoesOn) {
  SqlitePreferences store(dir.path(), reports.sink());
  store.setInt("Level", 1);

  RawDatabase blocker(file());
  // Holds the write lock, so neither of the next two sets can reach the file.
  blocker.exec("BEGIN EXCLUSIVE");
  store.setInt("Level", 2);
  store.setInt("Level", 3);
  blocker.exec("ROLLBACK");

  // The latest value comes from memory although neither write landed, and the two failures share
  // one report.
  EXPECT_EQ(store.getInt("Level", 0), 3);
  expectOneLine(reports, {"could not save", file().string()});
  // Writes that can land again do.
  store.setInt("Level", 4);
  // Read through a new connection, so the 4 must have come from the file and not from the store's
  // memory.
  EXPECT_EQ(RawDatabase(file()).scalar("SELECT value FROM prefs WHERE key = 'Level'"), "4");
}

}  // namespace
