/*
 * Compares the shot prediction with what the mortar really does, mostly by sending commands to the
 * running session and reading the JSON replies. A prediction takes slider positions and answers
 * with an impact point, the units reached and the units destroyed. The tests check that asking
 * leaves the session as it was, that a real shot from the same sliders lands and kills as
 * foretold, and that a scene lacking the needed objects gets an error text.
 */
#include "app/ShotPredictor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"
#include "game/mortar/Mortar.h"
#include "game/units/DamagebleUnit.h"
#include "support/SessionTest.h"

namespace {

using nlohmann::json;

// The shooting range of the flow fixture, driven through the automation interface. Level 1 data: heading
// -30..30 degrees, power 30..10, barrel 70..30 degrees.
class ShotPredictorTest : public apptest::SessionTest {
 protected:
  // canAimingVetical is static and outlives a session, so it is set for every test here; the
  // locked-barrel test turns it off again.
  void SetUp() override {
    SessionTest::SetUp();
    Start(VORLAITH_FIXTURES_DIR "/flow", "scenes/range.json");
    Send({{"cmd", "frames"}, {"n", 1}});
    game::GameManager::canAimingVetical = true;
  }
  // Both values are slider positions, as in the "sliders" command, and not degrees or power.
  json Predict(float h, float v) { return Send({{"cmd", "predict"}, {"h", h}, {"v", v}}); }
  // Joins path and kind, as in "Levels/Range/Medic FriendlyUnit", so one comparison checks both,
  // along with the order.
  static std::vector<std::string> Paths(const json& units) {
    std::vector<std::string> out;
    for (const json& u : units)
      out.push_back(u["path"].get<std::string>() + " " + u["kind"].get<std::string>());
    return out;
  }
  engine::Transform& Place(const std::string& path) { return scene().find(path)->transform(); }
  // Within a millimetre: the barrel's animator may leave its pose a rounding away from the aiming angles.
  static void ExpectAt(const glm::vec3& actual, const json& predicted) {
    // The size check guards the indexing below. A failure leaves only this helper, and the calling
    // test goes on.
    ASSERT_EQ(predicted.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], predicted[i].get<float>(), 1e-3f) << i;
  }
};

TEST_F(ShotPredictorTest, ReportsTheImpactAndTheUnitsItWouldReach) {
  // In the last row v is 0, the strong end of the power range, and the shot hits nothing; its
  // reply must still carry a point of three numbers.
  const struct {
    float h, v;
    bool hit, friendly;
    std::vector<std::string> units;
  } cases[] = {
      {50, 50, true, false, {"Levels/Range/Tank Enemy"}},
      {100, 50, true, true, {"Levels/Range/Medic FriendlyUnit"}},
      {50, 0, false, false, {}},
  };
  for (const auto& c : cases) {
    const json reply = Predict(c.h, c.v);
    ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    EXPECT_EQ(reply["hit"], c.hit) << c.h << " " << c.v;
    EXPECT_EQ(reply["friendly"], c.friendly) << c.h << " " << c.v;
    EXPECT_EQ(Paths(reply["units"]), c.units) << c.h << " " << c.v;
    EXPECT_EQ(reply["point"].size(), 3u);
  }
}

TEST_F(ShotPredictorTest, FiresNothingAndPutsThePivotsBack) {
  // The sliders stand away from both aims predicted below, so a pivot left at a predicted aim
  // would differ from the saved rotations. The frames let the mortar take up the slider pose
  // before it is saved.
  Send({{"cmd", "sliders"}, {"h", 20}, {"v", 70}});
  Send({{"cmd", "frames"}, {"n", 2}});
  const glm::quat heading = Place("Mortar/Turn").localRotation();
  const glm::quat tilt = Place("Mortar/Turn/Barrel").localRotation();
  const json before = State();
  Predict(50, 50);
  Predict(100, 0);
  EXPECT_EQ(Place("Mortar/Turn").localRotation(), heading);
  EXPECT_EQ(Place("Mortar/Turn/Barrel").localRotation(), tilt);
  const json after = State();
  for (const char* key : {"mode", "screen", "camera", "shellsUsed", "units", "sliders", "markers"})
    EXPECT_EQ(after[key], before[key]) << key;
  EXPECT_EQ(Send({{"cmd", "prefs"}})["prefs"].size(), 0u) << "nothing stored";
}

TEST_F(ShotPredictorTest, TheShotFiredFromTheSlidersLandsWhereThePredictionSaid) {
  // Kept across the three shots because units killed by an earlier shot still show as dead in the
  // later states.
  std::set<std::string> predictedDead;
  for (const auto& [h, v] : {std::pair{50.0f, 50.0f}, std::pair{30.0f, 20.0f}, std::pair{80.0f, 65.0f}}) {
    Send({{"cmd", "sliders"}, {"h", h}, {"v", v}});
    Send({{"cmd", "frames"}, {"n", 2}});
    const json state = State();
    // The prediction uses the values the sliders really took, so any rounding in setting them
    // affects the prediction and the shot alike.
    const float setH = state["sliders"]["h"], setV = state["sliders"]["v"];
    EXPECT_NEAR(setH, h, 1e-3f);
    EXPECT_NEAR(setV, v, 1e-3f);
    const json predicted = Predict(setH, setV);
    Get<game::Mortar>("Mortar").Shoot();
    // Checked before time advances: Shoot has already placed ExplosionPoint at the landing spot.
    ExpectAt(Place("ExplosionPoint").position(), predicted["point"]);
    for (const json& u : predicted["destroyed"]) predictedDead.insert(u["path"]);
    Send({{"cmd", "advance"}, {"seconds", 9}});  // flight, contact, and the completion 4 s later
    std::set<std::string> dead;
    const json after = State();
    for (const json& u : after["units"])
      if (!u["alive"].get<bool>()) dead.insert(u["path"]);
    // Comparing whole sets catches a unit that died without being foretold as well as one that was
    // foretold and lived.
    EXPECT_EQ(dead, predictedDead) << h << " " << v;
  }
  // Without this, shots that killed nothing and foretold nothing would pass the loop.
  EXPECT_TRUE(predictedDead.contains("Levels/Range/Tank"));
}

TEST_F(ShotPredictorTest, ABarrelStillLockedKeepsItsTiltAndOnlyThePowerFollows) {
  game::GameManager::canAimingVetical = false;
  const glm::quat tilt = Place("Mortar/Turn/Barrel").localRotation();
  // With the tilt locked, v can change only the power, so differing points show that the power
  // still follows the slider.
  const json weak = Predict(50, 100), strong = Predict(50, 0);
  EXPECT_NE(weak["point"], strong["point"]);
  // The same shot as the mortar fires with the barrel where it stands.
  Send({{"cmd", "sliders"}, {"h", 50}, {"v", 100}});
  Send({{"cmd", "frames"}, {"n", 2}});
  EXPECT_EQ(Place("Mortar/Turn/Barrel").localRotation(), tilt);
  Get<game::Mortar>("Mortar").Shoot();
  ExpectAt(Place("ExplosionPoint").position(), weak["point"]);
}

// Has no SetUp of its own, so the test can start a scene other than the shooting range.
class ShotPredictorSceneTest : public apptest::SessionTest {};

TEST_F(ShotPredictorSceneTest, ASceneWithoutMortarOrSlidersGetsAReason) {
  Start(VORLAITH_FIXTURES_DIR "/tutorials", "scenes/chain.json");
  EXPECT_EQ(Send({{"cmd", "predict"}, {"h", 1}, {"v", 2}})["error"], "the scene has no mortar");
  EXPECT_EQ(Send({{"cmd", "sliders"}, {"h", 1}, {"v", 2}})["error"], "the scene has no aiming sliders");
}

}  // namespace
