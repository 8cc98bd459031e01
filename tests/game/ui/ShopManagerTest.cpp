/*
 * Follows a purchase through the shop: the list of shells becomes entries on screen, opening the
 * shop compares the stored money with the prices, and a buy takes the money, swaps the mortar's
 * current shell and raises the tutorial event. Money lives in the preferences, so the tests set
 * and read it there. Entries are built in the first frame after loading, which is why the tests
 * run a frame before they look at the shop or open it.
 */
#include "game/ui/ShopManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/flow/PrefsKeys.h"
#include "game/mortar/Mortar.h"
#include "game/mortar/MortarUpgrade.h"
#include "game/mortar/VorlaithData.h"
#include "game/ui/ShopItem.h"
#include "support/ControlsTestSupport.h"
#include "support/SetField.h"

namespace {

// On sale: "Cluster" at 300 and a nameless shell at 600.5, listed on the shop screen. The mortar starts at
// level 1 (radius 8).
class ShopManagerTest : public gametest::ControlsTest {
 protected:
  game::ShopManager& shop() const { return Get<game::ShopManager>("Shop"); }
  const game::VorlaithData& current() const {
    return *Get<game::Mortar>("Mortar").mortarUpgrade().currentMortarData();
  }
  // Reads the entries from the scene tree rather than from the manager, so it checks what is drawn
  // and in which order. Each entry needs children named Picture, Price and Name.
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (engine::Transform* entry : Object("Screens/Shop/Items").transform().children()) {
      const auto part = [entry](const char* name) -> engine::GameObject& {
        return entry->find(name)->gameObject();
      };
      out.push_back(part("Picture").getComponent<engine::UiImage>()->sprite().name + " | " +
                    part("Price").getComponent<engine::Text>()->text() + " | " +
                    part("Name").getComponent<engine::Text>()->text());
    }
    return out;
  }
  std::vector<bool> Buyable() const {
    std::vector<bool> out;
    for (const auto& item : shop().shopItems()) out.push_back(item->button().interactable());
    return out;
  }
  static void SetMoney(float money) { engine::Prefs::setFloat(game::PrefsKeys::Money, money); }
  static float Money() { return engine::Prefs::getFloat(game::PrefsKeys::Money, 0.0f); }
  void OpenShop() { Click("Screens/Play/ShopOpen"); }
  // Raises the button's click event directly by list index: 0 is the cluster shell, 1 the nameless
  // one.
  void Buy(int entry) { shop().shopItems()[static_cast<std::size_t>(entry)]->button().onClick.raise(); }
};

TEST_F(ShopManagerTest, OneEntryPerShellTypeInListOrder) {
  Load();
  Frames(1);
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"shell_cluster | 300 $ | Cluster", "shell_plain | 600.5 $ | "}));
  EXPECT_EQ(Get<engine::UiImage>("Shop/Current").sprite().name, "shell_plain");
}

TEST_F(ShopManagerTest, AnEmptyListGivesAnEmptyShopThatStillShowsTheCurrentShell) {
  Load();
  // Swapped after Load but before the first frame, while no entry has been built from the list
  // yet.
  setField(shop(), "ShopManager", "_vorlaithDatas", std::vector<game::VorlaithData*>{});
  Frames(1);
  EXPECT_TRUE(shop().shopItems().empty());
  EXPECT_EQ(Get<engine::UiImage>("Shop/Current").sprite().name, "shell_plain");
  OpenShop();  // nothing to enable
}

struct OpenCase {
  float money;
  std::vector<bool> buyable;
};

TEST_F(ShopManagerTest, OpeningTheShopEnablesWhatTheMoneyPaysFor) {
  const OpenCase cases[] = {
      {0, {false, false}},
      {300, {true, false}},  // a price equal to the money is buyable
      {600.5f, {true, true}},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.money);
    Restart();
    SetMoney(c.money);
    Frames(1);
    OpenShop();
    EXPECT_EQ(Buyable(), c.buyable);
  }
}

TEST_F(ShopManagerTest, ABuyLoadsTheShellForTheNextShotAndDisablesEveryEntryUntilTheShopOpensAgain) {
  SetMoney(1000);
  Load();
  Frames(1);
  OpenShop();
  std::vector<float> moneyAtTutorial;
  // The balance is read inside the handler, so it shows the money at the moment of the event and
  // not at the end of the buy.
  game::InnerBulletBuyTutorial::onTutorialDone.subscribe([&] { moneyAtTutorial.push_back(Money()); });
  Buy(0);
  // 1000 - 300 leaves 700, which would still pay for either shell, so the buttons are off because
  // of the purchase and not for lack of money.
  EXPECT_EQ(Buyable(), (std::vector<bool>{false, false}));
  EXPECT_FLOAT_EQ(Money(), 700.0f);
  EXPECT_EQ(moneyAtTutorial, std::vector<float>{700.0f});  // the purchase is complete before the event
  EXPECT_EQ(current().bulletName(), "Cluster");
  EXPECT_FLOAT_EQ(current().damageRadius(), 12.0f);  // 1.5 times the radius it replaces
  EXPECT_EQ(Get<engine::UiImage>("Shop/Current").sprite().name, "shell_cluster");
  EXPECT_EQ(Text("HUD/Money"), "700$");

  Click("Screens/Shop/Close");
  // Opening compares prices again: 700 covers both 300 and 600.5.
  OpenShop();
  EXPECT_EQ(Buyable(), (std::vector<bool>{true, true}));
}

TEST_F(ShopManagerTest, AnEntryTheMoneyNoLongerCoversBuysNothing) {
  SetMoney(300);
  Load();
  Frames(1);
  OpenShop();
  ASSERT_EQ(Buyable(), (std::vector<bool>{true, false}));
  SetMoney(100);  // spent since the shop opened
  // The button is still enabled from the check at 300, so the click itself has to compare the
  // price with the 100 now stored. The refusal also refreshes the buttons.
  Buy(0);
  EXPECT_FLOAT_EQ(Money(), 100.0f);
  EXPECT_EQ(Buyable(), (std::vector<bool>{false, false}));
  EXPECT_EQ(current().bulletName(), "Shell");  // still the upgrade level's
}

}  // namespace
