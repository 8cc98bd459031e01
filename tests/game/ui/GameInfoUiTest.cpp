#include "game/ui/GameInfoUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/UiImage.h"
#include "support/GameTestSupport.h"

namespace {

class GameInfoUiTest : public gametest::GameTest {
 protected:
  game::GameInfoUi& hud() const { return Get<game::GameInfoUi>("HUD"); }
  // The row's icons as their shell numbers (creation order), in the row's sibling order.
  std::vector<int> Row() const {
    std::vector<engine::GameObject*> icons;
    for (engine::Transform* child : Object("HUD/Counter/Row").transform().children())
      if (!child->gameObject().destroying()) icons.push_back(&child->gameObject());
    std::vector<int> ids;
    for (auto* icon : icons) ids.push_back(icon->instanceId());
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> out;
    for (int id : ids)
      out.push_back(static_cast<int>(std::find(sorted.begin(), sorted.end(), id) - sorted.begin()));
    return out;
  }
  engine::Color Colour(int position) const {
    engine::Transform* icon = Object("HUD/Counter/Row").transform().child(position);
    return icon->find("Icon")->gameObject().getComponent<engine::UiImage>()->color();
  }
};

TEST_F(GameInfoUiTest, UsedShellsGreyOutAndGatherAtTheStartLatestFirst) {
  engine::Prefs::setInt("Level", 4);  // one enemy: four shells
  Load();
  EXPECT_EQ(Row(), (std::vector<int>{0, 1, 2, 3}));
  hud().UpdateBulletInfo(4, 1);
  EXPECT_EQ(Row(), (std::vector<int>{3, 0, 1, 2}));
  hud().UpdateBulletInfo(4, 2);
  EXPECT_EQ(Row(), (std::vector<int>{2, 3, 0, 1}));
  EXPECT_EQ(Text("HUD/Shells"), "2");
  EXPECT_EQ(Text("HUD/ScanShells"), "2");
  EXPECT_EQ(Colour(0), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(Colour(3), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  hud().UpdateBulletInfo(4, 0);  // a refill turns them back in index order, each to the end
  EXPECT_EQ(Row(), (std::vector<int>{0, 1, 2, 3}));
  hud().UpdateBulletInfo(4, 9);  // more than the row holds: every icon used, nothing read past the row
  EXPECT_EQ(Colour(0), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(GameInfoUiTest, LabelsReadInTheirFixedForms) {
  Load();
  EXPECT_EQ(Text("HUD/Alt"), "49.2   FT.");  // the scanning camera stands 15 m up
  hud().UpdateLevel(12);
  hud().UpdateMoneyInfo(12.5f);
  hud().UpdateRewardInfo(300.0f);
  hud().UpdateEnemyCountInfo(0);
  hud().UpdateAltInfo(-2.0f);
  EXPECT_EQ(Text("HUD/Level"), "Level 12");
  EXPECT_EQ(Text("HUD/Money"), "12.5$");
  EXPECT_EQ(Text("HUD/Money2"), "12.5$");
  EXPECT_EQ(Text("HUD/Reward"), "300 $");
  EXPECT_EQ(Text("HUD/Targets"), "0  TARGETS");
  EXPECT_EQ(Text("HUD/Alt"), "-6.6   FT.");
}

}  // namespace
