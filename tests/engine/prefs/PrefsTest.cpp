/*
 * Checks that the static Prefs calls go to whichever store was set last, and that reset() swaps in
 * an empty one.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferences.h"

namespace {

TEST(PrefsTest, GameCodeReachesTheStoreTheAppSetAndResetStartsEmpty) {
  engine::Prefs::reset();
  engine::Prefs::setInt("Level", 3);
  EXPECT_EQ(engine::Prefs::getInt("Level", 1), 3);

  engine::MemoryPreferences appStore;
  appStore.setFloat("Money", 12.5f);
  engine::Prefs::use(appStore);
  EXPECT_EQ(engine::Prefs::getFloat("Money", 0.0f), 12.5f);
  EXPECT_EQ(engine::Prefs::getInt("Level", 1), 1);  // the app's store, not the fallback
  engine::Prefs::setInt("Level", 4);
  EXPECT_EQ(appStore.getInt("Level", 1), 4);

  // Prefs writes straight into appStore, a local, so it has to let go of it before the test ends.
  engine::Prefs::reset();
  EXPECT_EQ(engine::Prefs::getInt("Level", 1), 1);
  EXPECT_TRUE(engine::Prefs::store().entries().empty());
}

}  // namespace
