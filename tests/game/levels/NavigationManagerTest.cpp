/*
 * Checks which units get a marker, in which order, and when markers go away. The tests compare the
 * list of followed units after loading, after a restart with recorded deaths, after a kill and
 * after a loss. Unit markers are created and destroyed with play, while the shell's and the
 * mortar's markers belong to the scene and stay.
 */
#include "game/levels/NavigationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiImage.h"
#include "game/levels/Target.h"
#include "game/units/DamagebleUnit.h"
#include "support/GameTestSupport.h"

namespace {

class NavigationManagerTest : public gametest::GameTest {
 protected:
  game::NavigationManager& markers() const { return Get<game::NavigationManager>("Markers"); }
  game::DamagebleUnit& Unit(const std::string& name) const {
    return Get<game::DamagebleUnit>("Levels/One/" + name);
  }
  // The units the markers follow, in the markers' order; "-" for a marker that no longer exists.
  std::vector<std::string> Followed() const {
    std::vector<std::string> out;
    // A destroyed marker keeps its place in the list as an empty entry, so it must be tested
    // before it is followed to its unit.
    for (const auto& target : markers().targets())
      out.push_back(target ? target->followTransform()->gameObject().name() : "-");
    return out;
  }
  // Looks at the picture, not the object, because the shell's marker object stays in the scene
  // while hidden.
  bool ShellMarkerShown() const { return Get<engine::UiImage>("Markers/Shell/Picture").enabled(); }
};

TEST_F(NavigationManagerTest, OneMarkerPerLiveUnitUnderTheManagerInListOrder) {
  Load();
  // Enemies come first, then friendly units, then helpers.
  EXPECT_EQ(Followed(), (std::vector<std::string>{"Tank", "Squad", "Truck", "Medic", "Nurse",
                                                  "DepotEnemyFirst", "DepotFriendlyFirst", "DepotMedics"}));
  for (const auto& target : markers().targets())
    EXPECT_EQ(target->transform().parent(), &markers().transform());
  EXPECT_FALSE(ShellMarkerShown());
}

TEST_F(NavigationManagerTest, UnitsRecordedDeadGetNoMarkerButFriendlyUnitsComeBack) {
  Load();
  Unit("Truck").TakeDamage();
  Unit("Medic").TakeDamage();
  Restart();
  // The truck, an enemy, stays dead and is left out; the medic was revived before the markers were
  // made.
  EXPECT_EQ(Followed(), (std::vector<std::string>{"Tank", "Squad", "Medic", "Nurse", "DepotEnemyFirst",
                                                  "DepotFriendlyFirst", "DepotMedics"}));
}

TEST_F(NavigationManagerTest, ADyingUnitTakesItsMarkerAlong) {
  Load();
  Unit("Tank").TakeDamage();
  // The marker is checked after a short step of time, not straight after the hit.
  Advance(0.02f);
  EXPECT_EQ(Followed(), (std::vector<std::string>{"-", "Squad", "Truck", "Medic", "Nurse", "DepotEnemyFirst",
                                                  "DepotFriendlyFirst", "DepotMedics"}));
}

TEST_F(NavigationManagerTest, TheLossScreenClearsEveryUnitMarkerOnceEvenWhenRaisedTwice) {
  Load();
  // Following an object switches the shell marker's picture on, so the test can see the loss
  // screen switch it off.
  markers().bullettarget().SetFollowObject(&Object("Levels/One/Tank").transform());
  ASSERT_TRUE(ShellMarkerShown());
  // Eight unit markers plus the shell's and the mortar's.
  ASSERT_EQ(scene().findAll<game::Target>(true).size(), 10u);
  Unit("DepotMedics").TakeDamage();  // two friendly units: the loss screen comes twice
  Advance(2.1f);
  EXPECT_TRUE(markers().targets().empty());
  // Only the shell's and the mortar's markers are left in the scene.
  EXPECT_EQ(scene().findAll<game::Target>(true).size(), 2u);
  EXPECT_FALSE(ShellMarkerShown());
  EXPECT_NE(scene().find("Markers/Shell"), nullptr);
  EXPECT_NE(scene().find("Markers/Mortar"), nullptr);
}

}  // namespace
