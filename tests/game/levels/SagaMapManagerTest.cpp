#include "game/levels/SagaMapManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/ui/UiImage.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/flow/TapToPlayMode.h"
#include "game/flow/WinMode.h"
#include "game/levels/LevelManager.h"
#include "game/ui/OnGameStartUI.h"
#include "game/ui/SagaMapUI.h"
#include "game/ui/UIManager.h"
#include "support/GameTestSupport.h"

namespace {

// The fixture's map has five points 100 units apart on x; their scene picture is "point", the map sets
// "open" (unlocked) and "done" (completed). The marker moves in 0.5 s.
class SagaMapManagerTest : public gametest::GameTest {
 protected:
  // The game as it stands when the next-level control is pressed after winning with `fakeLevel` shown next.
  void WonWithNextShown(int fakeLevel) {
    engine::Prefs::setInt(game::PrefsKeys::FirstStart, 1);
    engine::Prefs::setInt(game::PrefsKeys::LevelForUI, fakeLevel);
    Load();
    ASSERT_EQ(Get<game::LevelManager>("Managers").fakeLevel(), fakeLevel);
  }
  void ShowMap() {
    game::UIManager& ui = Get<game::UIManager>("Managers");
    ui.SwitchUI(ui.onGameStartUI());  // leave the map screen first, so showing it enables it again
    ui.SwitchUI(ui.sagaMapUI());
  }
  std::string Pictures() const {
    std::string out;
    for (int i = 1; i <= 5; ++i) {
      if (i > 1) out += " ";
      out += Get<engine::UiImage>("Screens/Map/Points/P" + std::to_string(i)).sprite().name;
    }
    return out;
  }
  float MarkerX() const { return Object("Screens/Map/Player").transform().localPosition().x; }
  bool InTapToPlay() const {
    game::GameManager& game = Get<game::GameManager>("Managers");
    return game.currentGameMode() == game.tapToPlayMode();
  }
};

TEST_F(SagaMapManagerTest, FirstLevelWonMarksPointOneAndWalksToPointTwo) {
  WonWithNextShown(2);
  ShowMap();
  EXPECT_EQ(Pictures(), "done point point point point");
  EXPECT_FLOAT_EQ(MarkerX(), 0.0f);
  EXPECT_FALSE(InTapToPlay());
  EXPECT_EQ(Get<engine::LineRenderer>("Screens/Map/Path").positionCount(), 5);
  EXPECT_EQ(Get<engine::LineRenderer>("Screens/Map/Path").positions().back(), glm::vec3(400, 0, 0));
  Advance(0.25f);
  EXPECT_GT(MarkerX(), 0.0f);
  EXPECT_LT(MarkerX(), 100.0f);
  Advance(0.3f);
  EXPECT_FLOAT_EQ(MarkerX(), 100.0f);
  EXPECT_EQ(Pictures(), "done open point point point");
  EXPECT_FALSE(InTapToPlay());
  Advance(0.9f);
  EXPECT_FALSE(InTapToPlay());
  Advance(0.2f);
  EXPECT_TRUE(InTapToPlay());
  EXPECT_FALSE(Object("Screens/Map").activeSelf());  // the start screen took over
}

TEST_F(SagaMapManagerTest, PastTheLastPointTheMarkerStandsOnItAndPlayFollowsAtOnce) {
  WonWithNextShown(6);
  ShowMap();
  EXPECT_EQ(Pictures(), "done done done done done");
  EXPECT_FLOAT_EQ(MarkerX(), 400.0f);
  EXPECT_TRUE(InTapToPlay());
}

class SagaMapNothingMarked : public SagaMapManagerTest, public ::testing::WithParamInterface<int> {};

// Two past the last point, and before any level is won, the map marks nothing and hands over at once.
TEST_P(SagaMapNothingMarked, AndHandsOverAtOnce) {
  WonWithNextShown(GetParam());
  Object("Screens/Map/Player").transform().setLocalPosition({-50, 0, 0});
  ShowMap();
  EXPECT_EQ(Pictures(), "point point point point point");
  EXPECT_FLOAT_EQ(MarkerX(), -50.0f);
  EXPECT_TRUE(InTapToPlay());
}

INSTANTIATE_TEST_SUITE_P(FakeLevels, SagaMapNothingMarked, ::testing::Values(7, 12, 1, 0, -3));

TEST_F(SagaMapManagerTest, ShowingTheMapTwiceGivesTheSamePictures) {
  WonWithNextShown(4);
  ShowMap();
  Advance(2.0f);
  const std::string first = Pictures();
  EXPECT_EQ(first, "done done done open point");
  ShowMap();
  EXPECT_EQ(Pictures(), first);
  EXPECT_FLOAT_EQ(MarkerX(), 200.0f);
  Advance(2.0f);
  EXPECT_EQ(Pictures(), first);
  EXPECT_FLOAT_EQ(MarkerX(), 300.0f);
}

}  // namespace
