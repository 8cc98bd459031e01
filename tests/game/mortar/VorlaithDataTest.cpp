/*
 * Checks the values of a mortar data asset twice: as the registry makes it, and as a fixture file
 * fills it. The first test pins the defaults that a file may leave out; the second loads such a
 * file through the resource system and reads each value back. The second changes the global data
 * folder and puts it back at the end.
 */
#include "game/mortar/VorlaithData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "game/flow/GameComponents.h"

namespace {

TEST(VorlaithDataTest, ANewAssetHasTheDocumentedValues) {
  game::VorlaithData::Register();
  const engine::ClassInfo* info = engine::Registry::find("VorlaithData");
  ASSERT_NE(info, nullptr);
  // Fatal, like the null check before it, because makeAsset is called on this entry next.
  ASSERT_TRUE(info->asset);
  // The cast is unchecked: it relies on the entry found under this name making this very type. The
  // shared pointer keeps the object alive for the reference d.
  const auto made = std::static_pointer_cast<game::VorlaithData>(info->makeAsset());
  const game::VorlaithData& d = *made;
  EXPECT_EQ(d.level(), 1);
  EXPECT_EQ(d.price(), 500.0f);
  EXPECT_EQ(d.damageRadius(), 8.0f);
  EXPECT_EQ(d.damagebleLayerMask(), engine::LayerMask::none());
  EXPECT_EQ(d.ignorLayerMask(), engine::LayerMask::none());
  EXPECT_EQ(d.forceIncrement(), 1.0f);
  EXPECT_FALSE(d.bullet());
  // The six aiming limits start at zero, so a new asset has an empty range until a file sets it.
  for (float v :
       {d.minHorizontal(), d.maxHorizontal(), d.minVertical(), d.maxVertical(), d.minForce(), d.maxForce()})
    EXPECT_EQ(v, 0.0f);
  EXPECT_TRUE(d.bulletImage().empty());
  EXPECT_TRUE(d.bulletName().empty());
}

TEST(VorlaithDataTest, AnAssetFileSetsEveryField) {
  engine::registerEngineComponents();
  game::RegisterGameComponents();
  // The data folder is shared by the whole process. Without restoring it, later tests would load
  // from the flow fixtures.
  const std::string previous = engine::Resources::dataDir();
  engine::Resources::setDataDir(VORLAITH_FIXTURES_DIR "/flow");
  const game::VorlaithData* d = engine::Resources::load<game::VorlaithData>("mortar/shop_cluster");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->level(), 1);  // not given: a new asset's value
  EXPECT_EQ(d->price(), 300.0f);
  EXPECT_EQ(d->damageRadius(), 3.0f);
  EXPECT_EQ(d->damagebleLayerMask(), engine::LayerMask::only(8));
  // Layers 7 and 9 together, without layer 8, which belongs to the damage mask above.
  EXPECT_EQ(d->ignorLayerMask(), engine::LayerMask::only(7).with(9));
  EXPECT_EQ(d->forceIncrement(), 1.0f);
  EXPECT_EQ(d->bullet().path(), "templates/cluster_shell.json");
  EXPECT_EQ(d->minHorizontal(), -30.0f);
  EXPECT_EQ(d->maxHorizontal(), 30.0f);
  EXPECT_EQ(d->minVertical(), 30.0f);
  EXPECT_EQ(d->maxVertical(), 70.0f);
  EXPECT_EQ(d->minForce(), 10.0f);
  EXPECT_EQ(d->maxForce(), 30.0f);
  EXPECT_EQ(d->bulletImage().name, "shell_cluster");
  EXPECT_EQ(d->bulletName(), "Cluster");
  // The pointer d is not used from here on, since the library it was loaded through is emptied.
  engine::DataLibrary::instance().clear();
  engine::Resources::setDataDir(previous);
}

}  // namespace
