#include "engine/prefs/SqlitePreferences.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <array>
#include <ctime>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

// Compared verbatim with the schema of an existing file: anything else there is not our store.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL, "
    "CHECK ((kind = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) "
    "OR (kind = 'float' AND typeof(value) = 'real'))) WITHOUT ROWID";

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Side files that belong to the database file. They must move with it: a stale write-ahead log or
// rollback journal left behind would be replayed into the fresh store.
constexpr std::array<const char*, 3> kSideFiles = {"-wal", "-shm", "-journal"};

// `unreadable` tells a file whose content is bad (moved aside) from a machine that refuses us (left alone).
class StoreError : public std::runtime_error {
 public:
  StoreError(bool unreadable, const std::string& what) : std::runtime_error(what), unreadable(unreadable) {}
  bool unreadable;
};

void check(sqlite3* db, int rc) {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  const int primary = rc & 0xff;
  throw StoreError(primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT,
                   db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    check(db, sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool next() {
    const int rc = sqlite3_step(stmt_);
    check(db_, rc);
    return rc == SQLITE_ROW;
  }
  int type(int column) const { return sqlite3_column_type(stmt_, column); }
  std::string text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }
  sqlite3_int64 integer(int column) const { return sqlite3_column_int64(stmt_, column); }
  double real(int column) const { return sqlite3_column_double(stmt_, column); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

void exec(sqlite3* db, const char* sql) {
  Statement statement(db, sql);
  while (statement.next()) {
  }
}

// Rows that break the table's value rules are no damage to the file: they are found and set aside row by
// row when the values load. Anything else the check finds makes the file unreadable.
void checkIntegrity(sqlite3* db) {
  Statement statement(db, "PRAGMA quick_check");
  bool answered = false;
  while (statement.next()) {
    answered = true;
    const std::string verdict = statement.text(0);
    if (verdict == "ok" || verdict == "CHECK constraint failed in prefs" ||
        verdict.rfind("NULL value in prefs.", 0) == 0)
      continue;
    throw StoreError(true, "integrity check failed: " + verdict);
  }
  if (!answered) throw StoreError(true, "integrity check gave no answer");
}

// Returns true when the file holds no schema yet and needs one.
bool checkSchema(sqlite3* db) {
  Statement statement(db, "SELECT type, name, sql FROM sqlite_master");
  bool empty = true;
  while (statement.next()) {
    empty = false;
    const std::string name = statement.text(1);
    if (statement.text(0) != "table" || name != "prefs") {
      throw StoreError(true, "unexpected " + statement.text(0) + " \"" + name + "\" in the file");
    }
    if (statement.text(2) != kCreateTable) throw StoreError(true, "table \"prefs\" has a different shape");
  }
  return empty;
}

// A file whose rows all read but some are not sound: the sound ones are kept in a fresh store.
class BadRows : public std::runtime_error {
 public:
  BadRows(MemoryPreferences sound, std::size_t bad, const std::string& what)
      : std::runtime_error(what), sound(std::move(sound)), bad(bad) {}
  MemoryPreferences sound;
  std::size_t bad;
};

MemoryPreferences loadValues(sqlite3* db) {
  MemoryPreferences values;
  std::size_t bad = 0;
  std::string first;
  Statement statement(db, "SELECT key, kind, value FROM prefs");
  while (statement.next()) {
    // Types first: reading a column as text converts it.
    const int keyType = statement.type(0);
    const std::string key = statement.text(0);
    const std::string kind = statement.text(1);
    if (keyType != SQLITE_TEXT) {
      if (bad++ == 0) first = "a key that is not text";
    } else if (kind == "int" && statement.type(2) == SQLITE_INTEGER && statement.integer(2) >= INT32_MIN &&
               statement.integer(2) <= INT32_MAX) {
      values.setInt(key, static_cast<std::int32_t>(statement.integer(2)));
    } else if (kind == "float" && statement.type(2) == SQLITE_FLOAT) {
      values.setFloat(key, static_cast<float>(statement.real(2)));
    } else if (bad++ == 0) {
      first = "value of \"" + key + "\" does not match its kind \"" + kind + "\"";
    }
  }
  if (bad > 0) throw BadRows(std::move(values), bad, first);
  return values;
}

void keepValue(MemoryPreferences& values, const PreferenceEntry& e) {
  if (const auto* number = std::get_if<std::int32_t>(&e.value))
    values.setInt(e.key, *number);
  else
    values.setFloat(e.key, std::get<float>(e.value));
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

bool anyExists(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return true;
  for (const char* side : kSideFiles) {
    if (std::filesystem::exists(withSuffix(file, side), ec)) return true;
  }
  return false;
}

// One line from its parts; paths come out quoted, so one with spaces reads as one.
template <typename... Parts>
std::string line(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

}  // namespace

SqlitePreferences::SqlitePreferences(const std::filesystem::path& saveDir, Reporter report)
    : file_(saveDir / kFileName), report_(report ? std::move(report) : Reporter(log::warn)) {
  open();
}

SqlitePreferences::~SqlitePreferences() {
  close();
}

void SqlitePreferences::open() {
  const char* notKept = "; preferences will not be kept after this run";
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) {
    report_(line("cannot create the save folder ", file_.parent_path(), " (", ec.message(), ")", notKept));
    return;
  }
  std::vector<PreferenceEntry> kept;
  try {
    openFile();
    return;
  } catch (const BadRows& rows) {
    close();
    kept = rows.sound.entries();
    try {
      const std::filesystem::path moved = moveAside();
      report_(line("the preferences store ", file_, " had ", rows.bad,
                   rows.bad == 1 ? " bad row" : " bad rows", " (", rows.what(), "); moved it to ", moved,
                   " and started a fresh one with the other ", kept.size(),
                   kept.size() == 1 ? " value" : " values"));
    } catch (const std::filesystem::filesystem_error& moveError) {
      report_(line("the preferences store ", file_, " had ", rows.bad,
                   rows.bad == 1 ? " bad row" : " bad rows", " (", rows.what(),
                   ") and could not be moved aside (", moveError.code().message(), ")", notKept));
      // This run still plays on with the sound values.
      for (const PreferenceEntry& e : kept) keepValue(values_, e);
      return;
    }
  } catch (const StoreError& error) {
    close();
    if (!error.unreadable) {
      report_(line("cannot open the preferences store ", file_, " (", error.what(), ")", notKept));
      return;
    }
    try {
      const std::filesystem::path moved = moveAside();
      report_(line("the preferences store ", file_, " could not be read (", error.what(), "); moved it to ",
                   moved, " and started a fresh one"));
    } catch (const std::filesystem::filesystem_error& moveError) {
      report_(line("the preferences store ", file_, " could not be read (", error.what(),
                   ") nor moved aside (", moveError.code().message(), ")", notKept));
      return;
    }
  }
  try {
    openFile();
  } catch (const std::runtime_error& error) {
    close();
    report_(line("cannot start a fresh preferences store ", file_, " (", error.what(), ")", notKept));
  }
  if (kept.empty()) return;
  // One transaction, so the kept rows cost one durable write, not one each.
  const bool batch = db_ && sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const PreferenceEntry& e : kept) {
    keepValue(values_, e);
    write(e.key, e.value);
  }
  if (batch && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK &&
      !writeFailureReported_) {
    writeFailureReported_ = true;
    report_(line("could not save the kept preferences to ", file_, " (", sqlite3_errmsg(db_), ")"));
  }
}

void SqlitePreferences::openFile() {
  const int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  check(db_, rc);
  sqlite3_extended_result_codes(db_, 1);
  // Another copy of the game may hold the file for a moment; that is no reason to call it unreadable.
  sqlite3_busy_timeout(db_, 2000);
  // Look before changing anything, so a file that is not ours is moved aside untouched: not even its
  // write-ahead log is folded in when this connection closes.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  checkIntegrity(db_);
  const bool fresh = checkSchema(db_);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  exec(db_, "PRAGMA journal_mode = WAL");
  exec(db_, "PRAGMA synchronous = FULL");
  if (fresh) exec(db_, kCreateTable);
  values_ = loadValues(db_);
  check(db_, sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr));
}

void SqlitePreferences::close() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

std::filesystem::path SqlitePreferences::moveAside() {
  const std::filesystem::path base = withSuffix(file_, ".corrupt-" + utcStamp());
  std::filesystem::path target = base;
  for (int n = 1; anyExists(target); ++n) target = withSuffix(base, "-" + std::to_string(n));
  std::filesystem::rename(file_, target);
  for (const char* side : kSideFiles) {
    const std::filesystem::path from = withSuffix(file_, side);
    std::error_code ec;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, withSuffix(target, side));
  }
  return target;
}

void SqlitePreferences::write(std::string_view key, const PreferenceValue& value) {
  if (!upsert_) return;
  // An empty view may carry a null pointer, which sqlite would bind as NULL instead of "".
  sqlite3_bind_text(upsert_, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 3, *number);
  } else {
    sqlite3_bind_text(upsert_, 2, "float", -1, SQLITE_STATIC);
    sqlite3_bind_double(upsert_, 3, static_cast<double>(std::get<float>(value)));
  }
  const int rc = sqlite3_step(upsert_);
  if (rc != SQLITE_DONE && !writeFailureReported_) {
    writeFailureReported_ = true;
    report_(line("could not save preferences to ", file_, " (", sqlite3_errmsg(db_),
                 "); play goes on, later failures are not reported"));
  }
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
}

std::int32_t SqlitePreferences::getInt(std::string_view key, std::int32_t defaultValue) const {
  return values_.getInt(key, defaultValue);
}

void SqlitePreferences::setInt(std::string_view key, std::int32_t value) {
  values_.setInt(key, value);
  write(key, value);
}

float SqlitePreferences::getFloat(std::string_view key, float defaultValue) const {
  return values_.getFloat(key, defaultValue);
}

void SqlitePreferences::setFloat(std::string_view key, float value) {
  values_.setFloat(key, value);
  write(key, value);
}

std::vector<PreferenceEntry> SqlitePreferences::entries() const {
  return values_.entries();
}

}  // namespace engine
