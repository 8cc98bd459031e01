#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/PreferencesStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences kept in <save dir>/prefs.sqlite3, each set committed in its own durable transaction.
// The file is checked when the store opens: one that cannot be read is moved aside (never deleted) and a
// fresh store started. Reads are served from a copy loaded at open, so a failing disk later on only costs
// durability, never the game: the failure is reported once and play goes on.
class SqlitePreferences final : public PreferencesStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";
  // Receives each problem as one line; the engine's warning log unless a test listens instead.
  using Reporter = std::function<void(std::string_view)>;

  explicit SqlitePreferences(const std::filesystem::path& saveDir, Reporter report = {});
  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override;
  void setInt(std::string_view key, std::int32_t value) override;
  float getFloat(std::string_view key, float defaultValue) const override;
  void setFloat(std::string_view key, float value) override;
  std::vector<PreferenceEntry> entries() const override;

  const std::filesystem::path& file() const { return file_; }
  // False when no file could be used: values then last for this run only (the reason was reported).
  bool persistent() const { return upsert_ != nullptr; }

 private:
  void open();
  void openFile();
  void close();
  std::filesystem::path moveAside();
  void write(std::string_view key, const PreferenceValue& value);

  std::filesystem::path file_;
  Reporter report_;
  MemoryPreferences values_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  bool writeFailureReported_ = false;
};

}  // namespace engine
