/*
 * Runs the mortar's upgrade logic in the loaded range scene and judges it by what it leaves
 * behind: stored prefs, button state, label texts, shop picture and the visible model. The
 * fixture's tests begin with Start, then drive upgrade() directly or raise a button's click. The
 * last test stands apart from the scene: it writes a small data folder of its own and compares the
 * faults the loader's check reports.
 */
#include "game/mortar/MortarUpgrade.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/flow/PrefsKeys.h"
#include "game/tutorials/InnerBulletBuyTutorial.h"
#include "game/tutorials/InnerUpgradeTutorial.h"
#include "support/RangeTestSupport.h"
#include "support/SetField.h"
#include "support/TempDir.h"

namespace {

namespace Keys = game::PrefsKeys;

// The range's mortar has ten upgrade levels: level 1 costs 500 with radius 8, level 2 costs 800 with
// radius 10, level n ≥ 3 costs 500 × n with radius 6 + 2 × n.
class MortarUpgradeTest : public rangetest::RangeTest {
 protected:
  // The prefs must be written before the range loads, because the level is read during loading:
  // Start(10, 99999) shows MAX without a further call.
  void Start(int storedLevel, float money) {
    engine::Prefs::setInt(Keys::UpgradeLevel, storedLevel);
    engine::Prefs::setFloat(Keys::Money, money);
    LoadRange();
  }
  int StoredLevel() const { return engine::Prefs::getInt(Keys::UpgradeLevel, 1); }
  float Money() const { return engine::Prefs::getFloat(Keys::Money, 0.0f); }
  engine::Button& button() const { return Get<engine::Button>("Shop/Upgrade"); }
  std::vector<std::string> Labels() const {
    return {Text("Shop/Upgrade/Price"), Text("Shop/Upgrade/Level"), Text("Shop/Upgrade/Radius")};
  }
  bool PriceShown() const { return Object("Shop/Upgrade/Price").activeSelf(); }
  // Loads by path on each call. The address comparison in the purchase test and the radius read
  // after SetBulletFromShop both rely on getting the same object back.
  game::VorlaithData& Cluster() const {
    return *engine::Resources::load<game::VorlaithData>("mortar/shop_cluster");
  }
  std::string ShopPicture() const { return Get<engine::UiImage>("Shop/Current").sprite().name; }
  // Exactly one of the two models may be visible; a failure here is recorded but does not stop the
  // test.
  bool NewModel() const {
    const bool oldOn = Get<engine::MeshRenderer>("Mortar/Model/Old").enabled();
    const bool newOn = Get<engine::MeshRenderer>("Mortar/Model/New").enabled();
    EXPECT_NE(oldOn, newOn);
    return newOn;
  }
};

TEST_F(MortarUpgradeTest, TheButtonShowsTheNextPriceWithTheCurrentLevelAndRadius) {
  Start(1, 1000);
  EXPECT_EQ(upgrade().currentMortarData()->level(), 1);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"800 $", "Lvl. 1", "Explosion: 8"}));
  EXPECT_TRUE(PriceShown());
  EXPECT_EQ(ShopPicture(), "shell_plain");

  upgrade().TryUpgrade();
  EXPECT_EQ(StoredLevel(), 2);
  EXPECT_EQ(upgrade().currentMortarData()->level(), 2);
  // The price looks one level ahead, 500 × 3 = 1500, while level and radius belong to the level
  // just bought.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"1500 $", "Lvl. 2", "Explosion: 10"}));
  EXPECT_FLOAT_EQ(Money(), 200.0f);
  EXPECT_EQ(Text("HUD/Money"), "200$");
}

TEST_F(MortarUpgradeTest, MoneyEqualToThePriceIsEnough) {
  Start(1, 800);
  upgrade().CheckUpgradeStatus();
  EXPECT_TRUE(button().interactable());
  upgrade().TryUpgrade();
  EXPECT_EQ(StoredLevel(), 2);
  EXPECT_FLOAT_EQ(Money(), 0.0f);

  engine::Prefs::setFloat(Keys::Money, 1500);
  upgrade().CheckUpgradeStatus();
  EXPECT_TRUE(button().interactable());
  // Half a dollar short is already too little, so a check that rounded the money to whole dollars
  // would fail here.
  engine::Prefs::setFloat(Keys::Money, 1499.5f);
  upgrade().CheckUpgradeStatus();
  EXPECT_FALSE(button().interactable());
}

TEST_F(MortarUpgradeTest, TooLittleMoneyOnlyDisablesTheButton) {
  Start(1, 799);
  // Loading leaves the button enabled although 799 is below 800, so the disabled state further
  // down comes from TryUpgrade.
  ASSERT_TRUE(button().interactable());
  upgrade().TryUpgrade();
  EXPECT_FALSE(button().interactable());
  EXPECT_EQ(StoredLevel(), 1);
  EXPECT_FLOAT_EQ(Money(), 799.0f);
  EXPECT_EQ(upgrade().currentMortarData()->level(), 1);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"800 $", "Lvl. 1", "Explosion: 8"}));
}

TEST_F(MortarUpgradeTest, AtTheHighestLevelNothingHappensAtAll) {
  Start(10, 99999);
  EXPECT_EQ(Labels()[1], "MAX");
  EXPECT_EQ(Labels()[2], "Explosion: 26");
  EXPECT_FALSE(PriceShown());
  EXPECT_FALSE(button().interactable());
  // Enabled by hand so that a change would show: it stays enabled only if both calls return before
  // touching the button, even with plenty of money.
  button().setInteractable(true);
  upgrade().TryUpgrade();
  upgrade().CheckUpgradeStatus();
  EXPECT_TRUE(button().interactable());
  EXPECT_EQ(StoredLevel(), 10);
  EXPECT_FLOAT_EQ(Money(), 99999.0f);
}

TEST_F(MortarUpgradeTest, LevelTenBringsTheSecondModel) {
  // Level 10 costs 500 × 10 = 5000, so the money is just enough.
  Start(9, 5000);
  EXPECT_FALSE(NewModel());
  upgrade().TryUpgrade();
  EXPECT_EQ(StoredLevel(), 10);
  EXPECT_TRUE(NewModel());
  EXPECT_EQ(Labels()[1], "MAX");
}

TEST_F(MortarUpgradeTest, UpgradingWhileABoughtShellWaitsReplacesIt) {
  Start(1, 1000);
  upgrade().SetBulletFromShop(Cluster());
  EXPECT_EQ(ShopPicture(), "shell_cluster");
  upgrade().TryUpgrade();
  EXPECT_EQ(upgrade().currentMortarData()->level(), 2);
  EXPECT_EQ(ShopPicture(), "shell_plain");
  // The reset must not bring back level 1, which was current when the shell was bought: the
  // upgrade also replaces what the reset returns to.
  upgrade().ResetOldData();  // the next shot
  EXPECT_EQ(upgrade().currentMortarData()->level(), 2);
}

TEST_F(MortarUpgradeTest, ASecondPurchaseBeforeTheShotStillReturnsToTheUpgradeLevel) {
  Start(1, 0);
  game::VorlaithData* level1 = upgrade().currentMortarData();
  upgrade().SetBulletFromShop(Cluster());
  upgrade().SetBulletFromShop(Cluster());
  // Building on the first purchase would give 1.5 × 12 = 18.
  EXPECT_FLOAT_EQ(Cluster().damageRadius(), 12.0f);  // 1.5 × the level's 8, not of the first purchase
  upgrade().ResetOldData();
  EXPECT_EQ(upgrade().currentMortarData(), level1);
  EXPECT_EQ(ShopPicture(), "shell_plain");
}

TEST_F(MortarUpgradeTest, TheUpgradeButtonUpgradesThenTellsTheTutorialThenChecksTheMoney) {
  Start(1, 1000);
  int told = 0;
  // The check inside the handler fixes the order: the new level is already stored when the
  // tutorial hears of it. The count afterwards proves that the handler ran.
  game::InnerUpgradeTutorial::onTutorialDone.subscribe([&] {
    ++told;
    EXPECT_EQ(StoredLevel(), 2);
  });
  button().onClick.raise();
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(button().interactable());  // 200 left, level 3 costs 1500
}

TEST_F(MortarUpgradeTest, BuyingAShellTypeInTheShopLoadsItPaysAndClosesTheShop) {
  Start(1, 1000);
  int told = 0;
  game::InnerBulletBuyTutorial::onTutorialDone.subscribe([&] { ++told; });
  EXPECT_EQ(Text("Shop/Items/Item/Price"), "300 $");
  EXPECT_EQ(Text("Shop/Items/Item/Name"), "Cluster");
  engine::Button& buy = Get<engine::Button>("Shop/Items/Item/Buy");
  buy.onClick.raise();
  EXPECT_EQ(upgrade().currentMortarData(), &Cluster());
  EXPECT_FLOAT_EQ(Money(), 700.0f);
  EXPECT_FALSE(buy.interactable());
  EXPECT_EQ(told, 1);
}

TEST_F(MortarUpgradeTest, AStoredLevelBeyondTheDataKeepsTheMortarArmed) {
  Start(12, 0);  // a store from other content
  ASSERT_NE(upgrade().currentMortarData(), nullptr);
  // The levels end at 10, so nothing matches 12 and level 1's data is used, while the stored 12
  // stays as it was.
  EXPECT_EQ(upgrade().currentMortarData()->level(), 1);
  upgrade().TryUpgrade();  // 13 is beyond the highest level
  EXPECT_EQ(StoredLevel(), 12);
}

TEST(MortarUpgradeDataTest, TheDataCheckNamesEveryLevelWithoutData) {
  engine::registerEngineComponents();
  game::RegisterGameComponents();
  TempDir data;
  const auto write = [&](const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((data.path() / rel).parent_path());
    std::ofstream(data.path() / rel) << text;
  };
  // A shell complete enough to raise no fault of its own, since the expected list below must match
  // exactly.
  write("templates/shell.json", R"({"name": "Shell",
      "components": [{"type": "Bullet", "_thisRGB": ".", "_visual": ".", "_explosionEffect": "Blast",
                      "_burnEffect": "Blast"}, {"type": "Rigidbody"}],
      "children": [{"name": "Blast", "components": [{"type": "ParticleSystem"}]}]})");
  // With _maxLevel 4 this leaves one gap at the start of the range, level 1, and one inside it,
  // level 3.
  for (int level : {2, 4})
    write("resources/l" + std::to_string(level) + ".json",
          R"({"type": "VorlaithData", "_bullet": "templates/shell.json", "_level": )" +
              std::to_string(level) + "}");
  write("scenes/s.json", R"({"objects": [{"name": "Mortar",
      "components": [{"type": "MortarUpgrade", "_maxLevel": 4, "meshController": "Mortar",
                      "_vorlaithDatas": ["resources/l2.json", "resources/l4.json"]},
                     {"type": "MeshController"}]}]})");
  std::vector<std::string> faults;
  for (const engine::DataIssue& issue : engine::SceneLoader(data.path().string()).check("scenes/s.json"))
    faults.push_back(issue.text());
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "scenes/s.json: Mortar: MortarUpgrade._vorlaithDatas: no upgrade data for level 1 "
                        "(every level from 1 to _maxLevel 4 needs one)",
                        "scenes/s.json: Mortar: MortarUpgrade._vorlaithDatas: no upgrade data for level 3 "
                        "(every level from 1 to _maxLevel 4 needs one)"}));
  // The library is shared by the whole process, so data read from the temporary folder must not
  // stay for later tests.
  engine::DataLibrary::instance().clear();
}

}  // namespace
