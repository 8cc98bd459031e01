/*
 * Runs one set of tests against each implementation of PreferencesStore, so that they all answer
 * alike. A factory type per store holds whatever must outlive the store, such as a folder or a
 * storage object, and its make() opens a store on it. The fixture owns one factory and one store;
 * reopen() closes the store and makes another from the same factory, which stands for the next
 * run. The list of factories depends on the platform the tests are built for.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/prefs/KeyValuePreferences.h"
#include "engine/prefs/MemoryKeyValueStorage.h"
#include "engine/prefs/MemoryPreferences.h"
#ifdef __EMSCRIPTEN__
#include "engine/prefs/BrowserStorage.h"
#else
#include "engine/prefs/SqlitePreferences.h"
#include "support/TempDir.h"
#endif

// Every store must answer the same way; the game only ever sees the interface.
namespace {

using engine::PreferenceEntry;
using engine::PreferenceKind;
using engine::PreferencesStore;

// make() again opens what the last store left, for the stores that keep anything.
struct MemoryStore {
  static constexpr const char* kName = "Memory";
  // Tells reopen() that a second make() would start empty, so the tests of a later run are skipped
  // for this store.
  static constexpr bool kPersistent = false;
  std::unique_ptr<PreferencesStore> make() { return std::make_unique<engine::MemoryPreferences>(); }
};

#ifndef __EMSCRIPTEN__
struct SqliteStore {
  static constexpr const char* kName = "Sqlite";
  static constexpr bool kPersistent = true;
  // Lives as long as the factory, so each make() opens the same database file.
  TempDir dir;
  std::unique_ptr<PreferencesStore> make() { return std::make_unique<engine::SqlitePreferences>(dir.path()); }
};
#endif

// The web build's store, over storage that behaves as the page's does.
struct KeyValueStore {
  static constexpr const char* kName = "KeyValue";
  static constexpr bool kPersistent = true;
  // Shared by the stores that make() returns, so what one wrote the next can read. It takes the
  // place of the disk.
  std::shared_ptr<engine::MemoryKeyValueStorage> storage = std::make_shared<engine::MemoryKeyValueStorage>();
  std::unique_ptr<PreferencesStore> make() { return std::make_unique<engine::KeyValuePreferences>(storage); }
};

#ifdef __EMSCRIPTEN__
// The page's store itself, through the local storage the test runner gives the program (under node, a
// stand-in with the browser's interface), emptied first: it outlives each test.
struct BrowserStore {
  static constexpr const char* kName = "Browser";
  static constexpr bool kPersistent = true;
  std::shared_ptr<engine::BrowserStorage> storage = std::make_shared<engine::BrowserStorage>();
  // The storage member is ready before this body runs, and the fixture builds its store after the
  // factory, so the first store opens on emptied storage.
  BrowserStore() {
    for (const std::string& key : storage->keys("")) storage->remove(key);
  }
  std::unique_ptr<PreferencesStore> make() { return std::make_unique<engine::KeyValuePreferences>(storage); }
};
#endif

template <typename Factory>
class PreferencesStoreTest : public ::testing::Test {
 protected:
  // What a later run finds; a store that keeps nothing has nothing to show.
  bool reopen() {
    // False tells the caller to skip; the store is then left as it was.
    if (!Factory::kPersistent) return false;
    // The old store must be closed before make() opens the same data. Assigning directly would
    // build the new store while the old one still held it.
    store.reset();
    store = factory.make();
    return true;
  }

  // Must be declared before the store: members are built in order and destroyed in reverse, so the
  // store is made from a ready factory and closed before the factory's folder or storage goes.
  Factory factory;
  std::unique_ptr<PreferencesStore> store = factory.make();
};

// Keys that would go wrong if a store pasted them into SQL, treated them as paths or patterns, cut
// them at a NUL or expected valid UTF-8. They must all differ, since the tests expect as many
// entries as there are keys. The one with an embedded NUL is built with an explicit length,
// because a plain literal would end at that NUL.
const std::vector<std::string>& awkwardKeys() {
  static const std::vector<std::string> keys = {"",
                                                "it's",
                                                "\"quoted\" and 'single'",
                                                "a;b;;c;",
                                                "'); DROP TABLE prefs; --",
                                                "x' OR '1'='1",
                                                "?1 :key @key $key %s",
                                                "%41 and %",
                                                "a/../b",
                                                "Death12Soldier (1)3",
                                                "ключ уровня",
                                                "关卡",
                                                "\xF0\x9F\x8E\xAF target",
                                                "tab\tand\nnewline",
                                                std::string("nul\0inside", 11),
                                                "\xFF\xFE not UTF-8",
                                                std::string(300, 'k')};
  return keys;
}

struct StoreNames {
  // GoogleTest calls this for each type in the list. The index is ignored, so the kName values
  // must differ to keep the test names apart.
  template <typename Factory>
  static std::string GetName(int) {
    return Factory::kName;
  }
};

#ifdef __EMSCRIPTEN__
using Stores = ::testing::Types<MemoryStore, KeyValueStore, BrowserStore>;
#else
using Stores = ::testing::Types<MemoryStore, SqliteStore, KeyValueStore>;
#endif
// Each TYPED_TEST below is run once per factory. Inside them the fixture's members need "this->",
// because the base class depends on the type parameter.
TYPED_TEST_SUITE(PreferencesStoreTest, Stores, StoreNames);

TYPED_TEST(PreferencesStoreTest, MissingKeyReturnsTheDefault) {
  EXPECT_EQ(this->store->getInt("Level", 1), 1);
  EXPECT_EQ(this->store->getFloat("Money", 2.5f), 2.5f);
  // Asking for a missing key must not store the default as a side effect.
  EXPECT_TRUE(this->store->entries().empty());
}

TYPED_TEST(PreferencesStoreTest, SetReplacesTheValue) {
  this->store->setInt("usedBullet", 1);
  this->store->setInt("usedBullet", 2);
  this->store->setFloat("Money", 10.0f);
  this->store->setFloat("Money", 7.5f);
  EXPECT_EQ(this->store->getInt("usedBullet", 0), 2);
  EXPECT_EQ(this->store->getFloat("Money", 0.0f), 7.5f);
}

// A key holds one value of one kind. Asking for the other kind gives the default, with no
// conversion, and setting the other kind replaces the value: after setFloat("a", 1.5f) the earlier
// 7 is gone and getInt gives back its default. The defaults change from step to step so that a
// stale answer can't pass for a right one.
TYPED_TEST(PreferencesStoreTest, IntsAndFloatsAreSeparateKinds) {
  this->store->setInt("a", 7);
  EXPECT_EQ(this->store->getFloat("a", -1.0f), -1.0f);
  EXPECT_EQ(this->store->getInt("a", -1), 7);

  this->store->setFloat("a", 1.5f);
  EXPECT_EQ(this->store->getInt("a", -2), -2);
  EXPECT_EQ(this->store->getFloat("a", -2.0f), 1.5f);
  // A store that kept ints and floats apart could list "a" twice here.
  ASSERT_EQ(this->store->entries().size(), 1u);
  EXPECT_EQ(this->store->entries()[0].kind(), PreferenceKind::Float);

  this->store->setInt("a", 3);
  EXPECT_EQ(this->store->getFloat("a", -3.0f), -3.0f);
  EXPECT_EQ(this->store->getInt("a", -3), 3);
}

TYPED_TEST(PreferencesStoreTest, ExtremeValuesComeBackExactly) {
  const std::int32_t ints[] = {std::numeric_limits<std::int32_t>::min(), -1, 0,
                               std::numeric_limits<std::int32_t>::max()};
  const float floats[] = {std::numeric_limits<float>::lowest(),     -0.0f,
                          std::numeric_limits<float>::denorm_min(), 0.1f,
                          std::numeric_limits<float>::max(),        std::numeric_limits<float>::infinity()};
  for (std::size_t i = 0; i < std::size(ints); ++i) this->store->setInt("int" + std::to_string(i), ints[i]);
  for (std::size_t i = 0; i < std::size(floats); ++i)
    this->store->setFloat("float" + std::to_string(i), floats[i]);

  for (std::size_t i = 0; i < std::size(ints); ++i) {
    // 42 is not among the values, so a lost key can't look like a hit.
    EXPECT_EQ(this->store->getInt("int" + std::to_string(i), 42), ints[i]) << i;
  }
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    const float read = this->store->getFloat("float" + std::to_string(i), 42.0f);
    // Compared as bits because -0.0f == 0.0f is true, which would let a lost sign through.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
  }
}

TYPED_TEST(PreferencesStoreTest, KeysAreStoredLiterally) {
  const std::vector<std::string>& keys = awkwardKeys();
  // The value is the key's index, so if a store mapped two keys to one, the earlier would read
  // back the later one's index.
  for (std::size_t i = 0; i < keys.size(); ++i) this->store->setInt(keys[i], static_cast<std::int32_t>(i));

  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(this->store->getInt(keys[i], -1), static_cast<std::int32_t>(i)) << keys[i];
  }
  EXPECT_EQ(this->store->entries().size(), keys.size());
}

TYPED_TEST(PreferencesStoreTest, EveryKeyAndValueComesBackInTheNextRun) {
  const std::vector<std::string>& keys = awkwardKeys();
  // Odd indices take these floats in turn and even ones an int near the minimum: key 2 holds
  // -2147483646, key 7 takes floats[7 % 5], the smallest denormal.
  const float floats[] = {std::numeric_limits<float>::lowest(), -0.0f,
                          std::numeric_limits<float>::denorm_min(), 0.1f,
                          std::numeric_limits<float>::infinity()};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i % 2 == 0)
      this->store->setInt(keys[i], std::numeric_limits<std::int32_t>::min() + static_cast<std::int32_t>(i));
    else
      this->store->setFloat(keys[i], floats[i % std::size(floats)]);
  }
  this->store->setInt("Level", 4);
  this->store->setFloat("Level", 2.5f);  // the later kind wins
  // Copied out before reopen(), which destroys this store. Besides the awkward keys it holds a
  // single "Level", as the float replaced the int.
  const std::vector<PreferenceEntry> before = this->store->entries();
  if (!this->reopen()) GTEST_SKIP() << "keeps nothing between runs";

  // Both lists are in key order, so they can be compared position by position.
  const std::vector<PreferenceEntry> after = this->store->entries();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].key, before[i].key);
    ASSERT_EQ(after[i].kind(), before[i].kind()) << before[i].key;
    // Plain equality would accept 0.0f for the stored -0.0f, so floats are compared by their bits.
    if (before[i].kind() == PreferenceKind::Float)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(after[i].value)),
                std::bit_cast<std::uint32_t>(std::get<float>(before[i].value)))
          << before[i].key;
    else
      EXPECT_EQ(after[i].value, before[i].value) << before[i].key;
  }
  EXPECT_EQ(this->store->getFloat("Level", 0.0f), 2.5f);
  // The int set first must not come back after reopening beside the float that replaced it.
  EXPECT_EQ(this->store->getInt("Level", -1), -1);
}

TYPED_TEST(PreferencesStoreTest, EntriesListEveryPairByKeyWithItsKind) {
  this->store->setFloat("Money", 12.5f);
  this->store->setInt("Level", 3);
  this->store->setInt("FirstStart", 1);

  // Set as Money, Level, FirstStart but listed by key, so the order of the calls must not show.
  const std::vector<PreferenceEntry> expected = {{"FirstStart", 1}, {"Level", 3}, {"Money", 12.5f}};
  EXPECT_EQ(this->store->entries(), expected);
  EXPECT_EQ(this->store->entries()[2].kind(), PreferenceKind::Float);
  EXPECT_EQ(this->store->entries()[1].kind(), PreferenceKind::Int);
}

}  // namespace
