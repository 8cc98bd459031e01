/*
 * Runs KeyValuePreferences over an in-memory storage that the tests fill and inspect directly,
 * checking how values are written, how unreadable items are set aside and what is reported. The
 * fixture hands the same storage to every store it opens, so a second open() stands for the next
 * run of the program. Report lines collect in the fixture across openings, and tests that open
 * more than once clear or count them.
 */
#include "engine/prefs/KeyValuePreferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/MemoryKeyValueStorage.h"

namespace {

using engine::KeyValuePreferences;
using engine::MemoryKeyValueStorage;
using engine::PreferenceEntry;
using ::testing::HasSubstr;

const std::string kPrefix(KeyValuePreferences::kPrefix);
const std::string kAside(KeyValuePreferences::kAsidePrefix);

class KeyValuePreferencesTest : public ::testing::Test {
 protected:
  // The callback captures the fixture, so a store must not outlive it; the stores here are locals
  // or temporaries of the test body.
  std::unique_ptr<KeyValuePreferences> open() {
    return std::make_unique<KeyValuePreferences>(
        storage, [this](std::string_view line) { reports.emplace_back(line); });
  }
  // The items under `prefix`, with the prefix cut off.
  std::map<std::string, std::string> under(const std::string& prefix) {
    std::map<std::string, std::string> found;
    for (const auto& [key, value] : storage->items())
      if (key.starts_with(prefix)) found[key.substr(prefix.size())] = value;
    return found;
  }

  std::shared_ptr<MemoryKeyValueStorage> storage = std::make_shared<MemoryKeyValueStorage>();
  std::vector<std::string> reports;
};

TEST_F(KeyValuePreferencesTest, EachSetIsOneWriteOfItsOwnItemBeforeItReturns) {
  struct Case {
    std::string key;
    engine::PreferenceValue value;
    std::string item;
    std::string stored;
  };
  // Ints are stored in decimal and floats as eight hex digits of their bits: 1.5f is 3fc00000, and
  // -0.0f keeps its sign as 80000000. In keys, '%' becomes %25 and a newline %0A while space and
  // '/' stay; the four Cyrillic letters are escaped byte by byte into eight groups.
  const Case cases[] = {
      {"Level", 3, "Level", "i:3"},
      {"Money", -2147483647 - 1, "Money", "i:-2147483648"},
      {"Money", 1.5f, "Money", "f:3fc00000"},
      {"neg zero", -0.0f, "neg zero", "f:80000000"},
      {"100% / a\nb", 1, "100%25 / a%0Ab", "i:1"},
      {"ключ", 2, "%D0%BA%D0%BB%D1%8E%D1%87", "i:2"},
  };
  auto store = open();
  for (const Case& c : cases) {
    // Counted anew for each case, so a set that wrote twice or put off its write would show at
    // once.
    const int writes = storage->writes();
    if (const auto* number = std::get_if<std::int32_t>(&c.value))
      store->setInt(c.key, *number);
    else
      store->setFloat(c.key, std::get<float>(c.value));
    EXPECT_EQ(storage->writes(), writes + 1) << c.key;
    EXPECT_EQ(storage->items()[kPrefix + c.item], c.stored) << c.key;
  }
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(reports.empty());
}

TEST_F(KeyValuePreferencesTest, OnlyTheBadItemsAreMovedAsideAndEverySoundOneIsKept) {
  struct Case {
    std::string item;  // below the prefix
    std::string value;
  };
  // Each item breaks the format in one way: 2147483648 is one above the largest int32, 3FC00000
  // has capital hex digits, 3fc0000 is a digit short. "%41" decodes to "A", which is written
  // unescaped; taking both spellings would let two items claim one key.
  const Case bad[] = {
      {"Level", "i:1.5"},    // a float under the int mark
      {"Money", "f:1.5"},    // not the float's bits
      {"usedBullet", "i:"},  //
      {"UpgradeLevel", "i:2147483648"},
      {"FirstMiss", "i: 1"},         //
      {"FirstStart", "f:3FC00000"},  // not as written
      {"FirstStartHelper", "f:3fc0000"},
      {"x1", "s:hello"},
      {"x2", ""},
      {"%41", "i:1"},  // "A" spelled another way
      {"%4", "i:1"},
      {"%zz", "i:1"},
      {"raw\nnewline", "i:1"},
      {"\xD0\xBA", "i:1"},  // unescaped UTF-8
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.item + " = " + c.value);
    // The fixture's storage and reports serve all the cases, so leftovers of the previous one must
    // go first.
    storage->items().clear();
    reports.clear();
    storage->items()[kPrefix + "Sound"] = "i:7";
    storage->items()[kPrefix + "Cash"] = "f:3fc00000";
    storage->items()[kPrefix + c.item] = c.value;
    // The same faulty item outside the prefix belongs to someone else and must stay untouched.
    storage->items()["elsewhere/" + c.item] = c.value;

    auto store = open();
    const std::vector<PreferenceEntry> kept = {{"Cash", 1.5f}, {"Sound", 7}};
    EXPECT_EQ(store->entries(), kept);
    EXPECT_EQ((under(kPrefix)),
              (std::map<std::string, std::string>{{"Cash", "f:3fc00000"}, {"Sound", "i:7"}}));
    const auto aside = under(kAside);
    ASSERT_EQ(aside.size(), 1u);
    // The aside key has a part of its own before the "/", so just the ending is compared. The
    // item's name is kept in its raw spelling, not decoded.
    EXPECT_THAT(aside.begin()->first, ::testing::EndsWith("/" + c.item));
    EXPECT_EQ(aside.begin()->second, c.value);
    EXPECT_EQ(storage->items()["elsewhere/" + c.item], c.value);
    ASSERT_EQ(reports.size(), 1u);
    // One case has a newline in its item name, which must not split the report in two.
    EXPECT_EQ(reports[0].find('\n'), std::string::npos) << reports[0];
    EXPECT_THAT(reports[0], HasSubstr("1 stored preference could not be read"));
    EXPECT_THAT(reports[0], HasSubstr("kept the 2 sound ones"));

    // The fresh value takes the bad one's place, and the next run reads it without a word.
    store->setInt("Level", 5);
    // Drops the report of the first opening, so that anything found below comes from the second.
    reports.clear();
    EXPECT_EQ(open()->getInt("Level", 0), 5);
    EXPECT_TRUE(reports.empty());
  }
}

TEST_F(KeyValuePreferencesTest, EveryOpeningThatFindsFaultsKeepsItsOwnCopies) {
  for (int run = 0; run < 3; ++run) {
    // The same item goes bad in each run. If the aside copies shared one name, the last run would
    // overwrite the two before it.
    storage->items()[kPrefix + "Level"] = "bad " + std::to_string(run);
    open();
  }
  std::vector<std::string> values;
  for (const auto& [key, value] : under(kAside)) values.push_back(value);
  EXPECT_THAT(values, ::testing::UnorderedElementsAre("bad 0", "bad 1", "bad 2"));
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_THAT(reports[2], HasSubstr("1 stored preference could not be read (\"vorlaith/prefs/Level\""));
}

TEST_F(KeyValuePreferencesTest, ManyBadItemsMakeOneReport) {
  for (int i = 0; i < 5; ++i) storage->items()[kPrefix + "k" + std::to_string(i)] = "?";
  open();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_THAT(reports[0], HasSubstr("5 stored preferences could not be read"));
  // One item is named and the rest are counted: 5 bad items give one name "and 4 more". The copies
  // are still made for all five.
  EXPECT_THAT(reports[0], HasSubstr("and 4 more"));
  EXPECT_EQ(under(kAside).size(), 5u);
}

TEST_F(KeyValuePreferencesTest, WithoutUsableStoragePlayGoesOnInMemory) {
  storage->setAvailable(false);
  auto store = open();
  store->setInt("Level", 2);
  EXPECT_EQ(store->getInt("Level", 1), 2);
  EXPECT_FALSE(store->persistent());
  // No write is counted, so the 2 read back above can come from memory alone.
  EXPECT_EQ(storage->writes(), 0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_THAT(reports[0], HasSubstr("will not be kept after this run"));
}

TEST_F(KeyValuePreferencesTest, AFullStorageIsReportedOnceAndNothingIsLost) {
  storage->items()[kPrefix + "Level"] = "i:3";
  storage->items()[kPrefix + "Money"] = "corrupt";
  // Both items are in place before the storage fills up, so the store opens on one sound and one
  // bad item with no room to copy the bad one aside.
  storage->setFull(true);
  auto store = open();
  // With no room for a copy the bad item stays where it is.
  EXPECT_EQ(storage->items()[kPrefix + "Money"], "corrupt");
  EXPECT_TRUE(under(kAside).empty());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_THAT(reports[0], HasSubstr("stay where they are"));

  store->setInt("Level", 4);
  store->setInt("Level", 5);
  EXPECT_EQ(store->getInt("Level", 1), 5);
  // The two failed sets leave the old stored value whole while memory already answers 5. Together
  // they add a single report, the second after the one from opening.
  EXPECT_EQ(storage->items()[kPrefix + "Level"], "i:3");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_THAT(reports[1], HasSubstr("could not save preferences"));

  // A failed write must not turn saving off for good: once there is room, the next set reaches the
  // storage, and a new store reads 6 from it.
  storage->setFull(false);
  store->setInt("Level", 6);
  EXPECT_EQ(open()->getInt("Level", 1), 6);
}

}  // namespace
