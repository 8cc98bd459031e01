#include "game/mortar/VorlaithData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/Registry.h"

namespace {

TEST(VorlaithDataTest, ANewAssetHasTheDocumentedValues) {
  game::VorlaithData::Register();
  const engine::ClassInfo* info = engine::Registry::find("VorlaithData");
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->asset);
  const auto made = std::static_pointer_cast<game::VorlaithData>(info->makeAsset());
  const game::VorlaithData& d = *made;
  EXPECT_EQ(d.level(), 1);
  EXPECT_EQ(d.price(), 500.0f);
  EXPECT_EQ(d.damageRadius(), 8.0f);
  EXPECT_EQ(d.damagebleLayerMask(), engine::LayerMask::none());
  EXPECT_EQ(d.ignorLayerMask(), engine::LayerMask::none());
  EXPECT_EQ(d.forceIncrement(), 1.0f);
  EXPECT_FALSE(d.bullet());
  for (float v :
       {d.minHorizontal(), d.maxHorizontal(), d.minVertical(), d.maxVertical(), d.minForce(), d.maxForce()})
    EXPECT_EQ(v, 0.0f);
  EXPECT_TRUE(d.bulletImage().empty());
  EXPECT_TRUE(d.bulletName().empty());
}

TEST(VorlaithDataTest, DataWritesEveryFieldThatAPropertyReads) {
  game::VorlaithData::Register();
  const engine::ClassInfo& info = *engine::Registry::find(typeid(game::VorlaithData));
  game::VorlaithData d;
  const auto set = [&](const std::string& name, auto value) {
    void* self = &d;
    const engine::Field* f = engine::Registry::findField(info, name, self);
    ASSERT_NE(f, nullptr) << name;
    *static_cast<decltype(value)*>(f->address(self)) = value;
  };
  set("_level", 3);
  set("_price", 750.0f);
  set("_damageRadius", 9.5f);
  set("_damagebleLayerMask", engine::LayerMask::only(8));
  set("_ignorLayer", engine::LayerMask::only(7));
  set("_forcePowerIncrement", 2.0f);
  set("_minHorizontal", -40.0f);
  set("_maxHorizontal", 40.0f);
  set("_minVertical", 20.0f);
  set("_maxVertical", 70.0f);
  set("_minForce", 10.0f);
  set("_maxFoce", 30.0f);
  set("_bulletImage", engine::SpriteRef("shell_cluster"));
  set("_bulletName", std::string("Cluster"));
  EXPECT_EQ(d.level(), 3);
  EXPECT_EQ(d.price(), 750.0f);
  EXPECT_EQ(d.damageRadius(), 9.5f);
  EXPECT_EQ(d.damagebleLayerMask(), engine::LayerMask::only(8));
  EXPECT_EQ(d.ignorLayerMask(), engine::LayerMask::only(7));
  EXPECT_EQ(d.forceIncrement(), 2.0f);
  EXPECT_EQ(d.minHorizontal(), -40.0f);
  EXPECT_EQ(d.maxHorizontal(), 40.0f);
  EXPECT_EQ(d.minVertical(), 20.0f);
  EXPECT_EQ(d.maxVertical(), 70.0f);
  EXPECT_EQ(d.minForce(), 10.0f);
  EXPECT_EQ(d.maxForce(), 30.0f);
  EXPECT_EQ(d.bulletImage().name, "shell_cluster");
  EXPECT_EQ(d.bulletName(), "Cluster");
  void* self = &d;
  EXPECT_EQ(engine::Registry::findField(info, "_bullet", self)->type->kind, engine::FieldKind::TemplateRef);

  d.ChangeDamageRadius(12.0f);
  EXPECT_EQ(d.damageRadius(), 12.0f);
}

}  // namespace
