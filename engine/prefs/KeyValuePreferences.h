#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/KeyValueStorage.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/PreferencesStore.h"

namespace engine {

// Preferences kept as one storage item per key, each set one durable write: the web build's store, over
// the page's local storage. Item keys are kPrefix + the key with '%' and every byte outside printable
// ASCII written as %XX, so no key can make another's item or leave the prefix; values are "i:<decimal>"
// or "f:<the float's 32 bits in hex>", exact for every float.
// Items under the prefix that do not read back as ours are moved under kAsidePrefix (never deleted) and
// the sound ones kept, with one report. Reads are served from a copy loaded at open.
class KeyValuePreferences final : public PreferencesStore {
 public:
  static constexpr std::string_view kPrefix = "vorlaith/prefs/";
  static constexpr std::string_view kAsidePrefix = "vorlaith/prefs-aside/";
  // Receives each problem as one line; the engine's warning log unless a test listens instead.
  using Reporter = std::function<void(std::string_view)>;

  explicit KeyValuePreferences(std::shared_ptr<KeyValueStorage> storage, Reporter report = {});

  std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override;
  void setInt(std::string_view key, std::int32_t value) override;
  float getFloat(std::string_view key, float defaultValue) const override;
  void setFloat(std::string_view key, float value) override;
  std::vector<PreferenceEntry> entries() const override;

  // False when the storage cannot be used: values then last for this run only (the reason was reported).
  bool persistent() const { return persistent_; }

  static std::string itemKey(std::string_view key);
  static std::string itemValue(const PreferenceValue& value);

 private:
  void load();
  void write(std::string_view key, const PreferenceValue& value);

  std::shared_ptr<KeyValueStorage> storage_;
  Reporter report_;
  MemoryPreferences values_;
  bool persistent_ = false;
  bool writeFailureReported_ = false;
};

}  // namespace engine
