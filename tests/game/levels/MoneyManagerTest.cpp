/*
 * Checks the money balance, its HUD texts and the reward for a win. The balance lives in the
 * store, so tests prepare it there before the scene starts and can read a change back at once.
 */
#include "game/levels/MoneyManager.h"

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/flow/PrefsKeys.h"
#include "game/ui/NumberText.h"
#include "game/units/DamagebleUnit.h"
#include "support/GameTestSupport.h"

namespace {

namespace Keys = game::PrefsKeys;

class MoneyManagerTest : public gametest::GameTest {
 protected:
  game::MoneyManager& money() const { return Get<game::MoneyManager>("Managers"); }
  void WinLevelOne() {
    for (const char* name : {"Tank", "Squad", "Truck"})
      Get<game::DamagebleUnit>(std::string("Levels/One/") + name).TakeDamage();
    // Passes the 4 s win delay, since the reward is paid with the win screen.
    Advance(4.1f);
  }
};

TEST_F(MoneyManagerTest, AWinPaysForEveryShellLeftOver) {
  struct Case {
    int fired;  // of the level's 12, before the game was last closed
    float reward;
    const char* rewardText;
  };
  // With 5 of 12 shells fired, 7 are left and pay 700; with all 12 fired the reward is 0.
  const Case cases[] = {{5, 700.0f, "700 $"}, {12, 0.0f, "0 $"}, {0, 1200.0f, "1200 $"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fired);
    engine::Prefs::reset();
    // A balance of 50 shows that the reward is added to it, 50 + 700 = 750, and does not replace
    // it.
    engine::Prefs::setFloat(Keys::Money, 50.0f);
    engine::Prefs::setInt(Keys::usedBullet, c.fired);
    Restart();
    WinLevelOne();
    EXPECT_EQ(Text("HUD/Reward"), c.rewardText);
    EXPECT_FLOAT_EQ(money().currentMoney(), 50.0f + c.reward);
    EXPECT_EQ(Text("HUD/Money"), game::NumberText::General(50.0f + c.reward) + "$");
  }
}

TEST_F(MoneyManagerTest, PaymentsAndTheBonusGoStraightToTheStore) {
  Load();
  money().SetMoney();
  EXPECT_FLOAT_EQ(engine::Prefs::getFloat(Keys::Money, 0.0f), 1000.0f);
  EXPECT_EQ(Text("HUD/Money2"), "1000$");
  money().Pay(250.5f);
  EXPECT_FLOAT_EQ(money().currentMoney(), 749.5f);
  EXPECT_EQ(Text("HUD/Money"), "749.5$");
  // No balance check: the callers test the price first.
  money().Pay(1000.0f);
  // 749.5 - 1000 = -250.5, so the balance may go below zero.
  EXPECT_FLOAT_EQ(money().currentMoney(), -250.5f);
  EXPECT_EQ(Text("HUD/Money"), "-250.5$");
}

}  // namespace
