/*
 * Checks the upgrade button's labels and its press. A press tries the upgrade, raises the tutorial
 * event whether or not the upgrade went through, and then sets the button by the money left. Money
 * and level are kept in the preferences, so the tests prepare and inspect them there.
 */
#include "game/ui/UpgradeButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/flow/PrefsKeys.h"
#include "support/ControlsTestSupport.h"

namespace {

// Upgrade levels 1 (radius 8) and 2 (price 800, radius 10); the mortar knows no level 3.
class UpgradeButtonTest : public gametest::ControlsTest {
 protected:
  game::UpgradeButton& upgrade() const { return Get<game::UpgradeButton>("Shop/Upgrade"); }
  // Puts visibility and text into one string, so a hidden label still reveals the text it holds.
  std::vector<std::string> Shown() const {
    const auto label = [this](const char* name) {
      const std::string path = std::string("Shop/Upgrade/") + name;
      return (Object(path).activeSelf() ? "" : "hidden ") + Text(path);
    };
    return {label("Price"), label("Level"), label("Radius"),
            upgrade().upgradeButton().interactable() ? "pressable" : "not pressable"};
  }
  // The shop screen shows the button; its start step subscribes the click.
  void OpenShop() {
    Click("Screens/Play/ShopOpen");
    Frames(1);
  }
  static void SetMoney(float money) { engine::Prefs::setFloat(game::PrefsKeys::Money, money); }
  static int StoredLevel() { return engine::Prefs::getInt(game::PrefsKeys::UpgradeLevel, 1); }
};

TEST_F(UpgradeButtonTest, ShowsTheNextPriceWithTheCurrentLevelAndRadius) {
  Load();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"800 $", "Lvl. 1", "Explosion: 8", "pressable"}));
}

TEST_F(UpgradeButtonTest, RedrawsAndShowsTheMaximumMarkAtTheLastLevel) {
  Load();
  // The values match no real level, so the labels can only come from the arguments. The last
  // argument says whether a further level exists.
  upgrade().UpdateUI(12.5f, 3, 7.25f, true);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"12.5 $", "Lvl. 3", "Explosion: 7.25", "pressable"}));

  Object("Shop/Upgrade/Level").setActive(false);
  // With no further level the price text is not rewritten: it still reads 12.5 beneath the hidden
  // label, not 500.
  upgrade().UpdateUI(500.0f, 4, 9.0f, false);
  // The level label keeps its state; the price is hidden and the button cannot be pressed.
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"hidden 12.5 $", "hidden MAX", "Explosion: 9", "not pressable"}));

  // A further level brings both hidden labels back, including the one the test itself switched
  // off.
  upgrade().UpdateUI(600.0f, 2, 9.0f, true);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"600 $", "Lvl. 2", "Explosion: 9", "pressable"}));
}

TEST_F(UpgradeButtonTest, APressUpgradesThenEndsTheStepThenChecksTheMoney) {
  // Exactly the price of level 2, so the upgrade leaves 0.
  SetMoney(800);
  Load();
  OpenShop();
  std::vector<int> levelAtTutorial;
  game::InnerUpgradeTutorial::onTutorialDone.subscribe([&] { levelAtTutorial.push_back(StoredLevel()); });
  Click("Shop/Upgrade");
  EXPECT_EQ(levelAtTutorial, std::vector<int>{2});
  EXPECT_EQ(StoredLevel(), 2);
  EXPECT_FLOAT_EQ(engine::Prefs::getFloat(game::PrefsKeys::Money, -1.0f), 0.0f);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"hidden 800 $", "MAX", "Explosion: 10", "not pressable"}));
}

TEST_F(UpgradeButtonTest, APressTheMoneyDoesNotCoverLeavesTheButtonDisabledUntilTheMoneyComes) {
  // One short of the price of 800: the level stays at 1, yet the tutorial event is still raised
  // once.
  SetMoney(799);
  Load();
  OpenShop();
  int tutorials = 0;
  game::InnerUpgradeTutorial::onTutorialDone.subscribe([&] { ++tutorials; });
  Click("Shop/Upgrade");
  EXPECT_EQ(tutorials, 1);
  EXPECT_EQ(StoredLevel(), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"800 $", "Lvl. 1", "Explosion: 8", "not pressable"}));

  SetMoney(800);
  // Compares the stored money with the price again, without a press.
  upgrade().CheckUpgradeStatus();
  EXPECT_TRUE(upgrade().upgradeButton().interactable());
}

}  // namespace
