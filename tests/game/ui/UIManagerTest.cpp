/*
 * Checks how the manager changes screens: the old screen hides its objects first, then the new one
 * shows its own, so an object shared by both ends up visible. A second test checks that a manager
 * lacking a required reference is rejected at load time.
 */
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "game/ui/OnGameStartUI.h"
#include "game/ui/PlayModeUI.h"
#include "support/GameTestSupport.h"

namespace {

class UIManagerTest : public gametest::GameTest {
 protected:
  game::UIManager& ui() const { return Get<game::UIManager>("UI"); }
  bool Active(const char* name) const { return Object(name).activeSelf(); }
};

TEST_F(UIManagerTest, StartsOnTheStartScreenAndHidesOnlyWhatTheOldScreenShowed) {
  Load("scenes/screens.json");
  EXPECT_EQ(ui().currentUI(), ui().onGameStartUI());
  EXPECT_TRUE(Active("Start"));
  EXPECT_TRUE(Active("Shared"));
  EXPECT_TRUE(Active("Win"));  // a screen's objects are hidden only by that screen's own exit
  ui().SwitchUI(ui().playModeUI());
  EXPECT_FALSE(Active("Start"));
  EXPECT_TRUE(Active("Play"));
  EXPECT_TRUE(Active("Shared"));  // hidden by the old screen, shown again by the new one
  // Switching to null leaves the current screen without entering another, so the shared object now
  // stays hidden.
  ui().SwitchUI(nullptr);
  EXPECT_EQ(ui().currentUI(), nullptr);
  EXPECT_FALSE(Active("Play"));
  EXPECT_FALSE(Active("Shared"));
}

TEST_F(UIManagerTest, AManagerWithoutItsHudFailsToLoadNamingTheField) {
  try {
    engine::SceneLoader(gametest::FlowData()).load("scenes/no_hud.json");
    // Reached only if loading did not throw, which would otherwise let the test pass without a
    // check.
    ADD_FAILURE() << "the scene loaded";
  } catch (const engine::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("_gameInfoUi"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("no_hud.json"), std::string::npos) << e.what();
  }
}

}  // namespace
