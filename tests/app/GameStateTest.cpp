/*
 * Starts sessions on small fixture scenes and checks the JSON report of the game's state: mode,
 * screen and counters, the units, and the tutorial steps. Tests change the game directly through
 * components, preferences or events and then ask for a new report, since one already taken does
 * not follow later changes. The expected numbers come from the fixture scenes and not from the
 * shipped levels.
 */
#include "app/GameState.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/tutorials/AimingHorisontalTutorial.h"
#include "game/tutorials/AimingVerticalTutorial.h"
#include "game/units/DamagebleUnit.h"
#include "support/SessionTest.h"

namespace {

using nlohmann::json;

class GameStateTest : public apptest::SessionTest {};

TEST_F(GameStateTest, AFirstStartIsInTheGameOnLevelOne) {
  StartFlow();
  const json s = State();
  // Fatal, because the fields below mean nothing if the request failed; the whole report is
  // printed instead.
  ASSERT_TRUE(s["ok"].get<bool>()) << s.dump();
  EXPECT_EQ(s["mode"], "InGameMode");
  EXPECT_EQ(s["screen"], "PlayModeUI");
  EXPECT_EQ(s["camera"], "AimingCamera");
  EXPECT_EQ(s["gameOn"], true);
  EXPECT_EQ(s["canAiming"], true);
  EXPECT_EQ(s["lossGame"], false);
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["displayedLevel"], 1);
  EXPECT_EQ(s["shellBudget"], 12);  // three listed enemies, four shells each
  EXPECT_EQ(s["shellsUsed"], 0);
  EXPECT_EQ(s["money"], 0.0);
  EXPECT_EQ(s["markers"], 8);  // three enemies, two friendly units, three helpers
  EXPECT_EQ(s["labels"]["HUD/Targets"], "3  TARGETS");
  EXPECT_TRUE(s["tutorials"].is_array());
}

TEST_F(GameStateTest, UnitsReportTheirKindAndWhetherTheyLive) {
  StartFlow();
  Get<game::DamagebleUnit>("Levels/One/Truck").TakeDamage();
  // One frame lets the marker and the target label catch up with the damage.
  Send({{"cmd", "frames"}, {"n", 1}});
  std::map<std::string, std::pair<std::string, bool>> units;
  // Kept in a named value because the loop takes a reference into it; indexing a temporary report
  // there would leave that reference dangling.
  const json state = State();
  for (const json& u : state["units"])
    units[u["path"].get<std::string>()] = {u["kind"].get<std::string>(), u["alive"].get<bool>()};
  EXPECT_EQ(units["Levels/One/Tank"], std::make_pair(std::string("Enemy"), true));
  EXPECT_EQ(units["Levels/One/Truck"], std::make_pair(std::string("Enemy"), false));
  EXPECT_EQ(units["Levels/One/Squad"], std::make_pair(std::string("HumanoidEnemy"), true));
  EXPECT_EQ(units["Levels/One/Medic"], std::make_pair(std::string("FriendlyUnit"), true));
  EXPECT_EQ(units["Levels/One/DepotMedics"], std::make_pair(std::string("HelperDamagebleUnit"), true));
  // The dead truck's marker went with it.
  EXPECT_EQ(State()["markers"], 7);
  // One of three enemies is dead, so 3 - 1 = 2 remain; friendly units and helpers do not count as
  // targets.
  EXPECT_EQ(State()["labels"]["HUD/Targets"], "2  TARGETS");
}

TEST_F(GameStateTest, TutorialStepsInChainOrderWithWhatIsShownAndDone) {
  // Stored before the start, so the chain finds the shoot step already done.
  engine::Prefs::setInt("TutorialShoot", 1);
  Start(VORLAITH_FIXTURES_DIR "/tutorials", "scenes/chain.json");
  game::AimingHorisontalTutorial::onTutorialDone.raise();
  game::AimingVerticalTutorial::onTutorialDone.raise();  // cascades through the stored shoot step
  const json steps = State()["tutorials"];
  ASSERT_EQ(steps.size(), 11u);
  const struct {
    // Position in the reported list, so the order of the chain is tested along with the flags.
    std::size_t index;
    const char* cls;
    // The two flags are separate: a finished step is done but not shown, the current one is shown
    // but not done, and a later one is neither.
    bool shown, done;
  } cases[] = {
      {0, "AimingHorisontalTutorial", false, false},  // the aiming steps never store their key
      {2, "ShootTutorial", false, true},
      {3, "ScanningTutorial", true, false},
      {4, "DragTutorial", false, false},
      {10, "CloseUpgradeTutorial", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(steps[c.index]["class"], c.cls);
    EXPECT_EQ(steps[c.index]["shown"], c.shown) << c.cls;
    EXPECT_EQ(steps[c.index]["done"], c.done) << c.cls;
  }
}

}  // namespace
