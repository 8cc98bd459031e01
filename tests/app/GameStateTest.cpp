#include "app/GameState.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/GameSession.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/services/Services.h"
#include "game/flow/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/units/DamagebleUnit.h"

namespace {

using nlohmann::json;

class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::registerEngineComponents();
    game::RegisterGameComponents();
    engine::Time::reset();
    engine::Prefs::reset();
    engine::Services::reset();
    engine::Input::instance().reset();
    engine::RenderAssets::defineMaterial("tank_paint", std::make_shared<engine::Material>());
  }
  void TearDown() override {
    session.reset();
    engine::RenderAssets::clear();
    app::GameSession::resetGameStatics();
    engine::Prefs::reset();
    engine::Services::reset();
    engine::Time::reset();
  }
  void Start() {
    session = std::make_unique<app::GameSession>(VORLAITH_FIXTURES_DIR "/flow", "scenes/flow.json");
  }
  json State() { return session->send({{"cmd", "state"}}); }

  std::unique_ptr<app::GameSession> session;
};

TEST_F(GameStateTest, AFirstStartIsInTheGameOnLevelOne) {
  Start();
  const json s = State();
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
  Start();
  session->scene().find("Levels/One/Truck")->getComponent<game::DamagebleUnit>()->TakeDamage();
  session->send({{"cmd", "frames"}, {"n", 1}});
  std::map<std::string, std::pair<std::string, bool>> units;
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
  EXPECT_EQ(State()["labels"]["HUD/Targets"], "2  TARGETS");
}

}  // namespace
