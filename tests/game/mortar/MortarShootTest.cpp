#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/services/Services.h"
#include "game/cameras/AimingCamera.h"
#include "game/cameras/BulletFollowCamera.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/CameraShake.h"
#include "game/cameras/ExplosionCamera.h"
#include "game/flow/InGameMode.h"
#include "game/flow/LossMode.h"
#include "game/flow/PrefsKeys.h"
#include "game/flow/WinMode.h"
#include "game/levels/Target.h"
#include "game/mortar/Mortar.h"
#include "game/ui/PlayModeUI.h"
#include "game/ui/ShootingUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinUI.h"
#include "game/units/Bullet.h"
#include "game/units/DamagebleUnit.h"
#include "support/RangeTestSupport.h"

namespace {

using game::GameManager;
namespace Keys = game::PrefsKeys;

// Slider positions on the range (level 1 data: heading -30..30, power 30..10, barrel 70..30 degrees).
constexpr float kTank[] = {50, 50};    // straight ahead, onto the tank's front
constexpr float kMedic[] = {100, 50};  // 30 degrees right: the medic and the rock beside it
constexpr float kFar[] = {50, 0};      // far over everything

class MortarShootTest : public rangetest::RangeTest {
 protected:
  void SetUp() override {
    RangeTest::SetUp();
    LoadRange();
    GameManager::canAimingVetical = true;
  }

  void AimAt(const float (&at)[2]) { Aim(at[0], at[1]); }
  game::CameraManager& cameras() const { return Get<game::CameraManager>("Managers"); }
  game::UIManager& ui() const { return Get<game::UIManager>("Managers"); }
  GameManager& manager() const { return Get<GameManager>("Managers"); }
  game::DamagebleUnit& Unit(const std::string& name) const {
    return Get<game::DamagebleUnit>("Levels/Range/" + name);
  }
  // The shells fired so far, oldest first.
  std::vector<game::Bullet*> Shells() const { return scene().findAll<game::Bullet>(true); }
  game::Bullet& LastShell() const { return *Shells().back(); }

  // Fires and follows the shell: the times (since the shot) of its three events.
  struct Flight {
    float area = -1, collision = -1, complete = -1;
  };
  Flight FireAndFollow(float seconds, std::vector<std::string>* log = nullptr) {
    mortar().Shoot();
    return Follow(LastShell(), seconds, log);
  }
  Flight Follow(game::Bullet& shell, float seconds, std::vector<std::string>* log = nullptr) {
    Flight f;
    float t = 0;
    shell.onBulletExplosionArea.subscribe([&, log] {
      f.area = t;
      if (log) log->push_back("area: " + CameraName());
    });
    shell.onCollision.subscribe([&, log] {
      if (f.collision < 0) f.collision = t;
      if (log) log->push_back("collision: " + CameraName());
    });
    shell.onExplosionComplite.subscribe([&] { f.complete = t; });
    for (; t < seconds; t += kFrame) Advance(kFrame);
    return f;
  }
  std::string CameraName() const {
    const auto* mode = cameras().currentCamera();
    if (mode == cameras().explosionCamera()) return "explosion";
    if (mode == cameras().bulletFollowCamera()) return "follow";
    if (mode == cameras().aimingCamera()) return "aiming";
    return "other";
  }
};

TEST_F(MortarShootTest, FiringCountsStoresAndLaunchesAShellFromTheMuzzle) {
  AimAt(kTank);
  const glm::vec3 muzzle = Place("Mortar/Turn/Barrel/Muzzle").position();
  mortar().Shoot();

  EXPECT_EQ(engine::Prefs::getInt(Keys::usedBullet, 0), 1);
  EXPECT_EQ(mortar().usedBullets(), 1);
  EXPECT_EQ(engine::Prefs::getInt(Keys::FirstStartHelper, 0), 1);
  EXPECT_EQ(Text("HUD/Shells"), "2");  // three shells, one used
  EXPECT_FALSE(Object("Mortar/TargetMarker").activeSelf());
  EXPECT_TRUE(Get<engine::ParticleSystem>("Mortar/Turn/Barrel/Muzzle/Flash").isPlaying());
  EXPECT_TRUE(Get<engine::ParticleSystem>("Mortar/Turn/Barrel/Muzzle/Smoke").isPlaying());
  EXPECT_EQ(Get<engine::Animator>("Mortar/Turn/Barrel").currentState(), "MortarShoot");
  EXPECT_EQ(ui().currentUI(), ui().shootingUI());
  EXPECT_EQ(engine::Services::current().haptics().count(engine::HapticKind::HeavyImpact), 1);

  ASSERT_EQ(Shells().size(), 1u);
  engine::Transform& shell = LastShell().transform();
  EXPECT_EQ(shell.position(), muzzle);
  EXPECT_EQ(shell.rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(Get<game::Target>("Markers/Shell").followTransform(), &shell);
  EXPECT_EQ(cameras().currentCamera(), cameras().bulletFollowCamera());
  EXPECT_EQ(Get<engine::VirtualCamera>("Rig/Follow").follow(), &shell);
  EXPECT_EQ(Get<engine::VirtualCamera>("Rig/Follow").lookAt(), &shell);
  // The explosion point waits at the predicted impact, just short of the tank's front.
  const glm::vec3 impact = Place("ExplosionPoint").position();
  EXPECT_NEAR(impact.x, 0.0f, 1e-3f);
  EXPECT_NEAR(impact.z, 40.0f, 1.0f);

  // Closing the game during the flight keeps the shell counted.
  Advance(1.0f);
  RestartRange();
  EXPECT_EQ(mortar().usedBullets(), 1);
}

TEST_F(MortarShootTest, AHitExplodesOnThePredictedUnitsAndReturnsToAimingFourSecondsAfterContact) {
  AimAt(kTank);
  int tankDeaths = 0;
  Unit("Tank").onDeath.subscribe([&](engine::GameObject&) {
    ++tankDeaths;
    EXPECT_EQ(Get<engine::Animator>("Mortar/Gunner").currentState(), "Shoot");  // damage before idle
  });
  // The fire button starts the gunner's animation, whose firing event fires the mortar once.
  gunner().Shoot();
  while (Shells().empty()) Advance(kFrame);
  std::vector<std::string> log;
  const Flight f = Follow(LastShell(), 9.0f, &log);
  EXPECT_EQ(Shells().size(), 1u);

  // The shell fell into the explosion area, then touched the tank.
  EXPECT_EQ(log, (std::vector<std::string>{"area: explosion", "collision: explosion"}));
  ASSERT_GT(f.area, 0.0f);
  EXPECT_GT(f.collision, f.area);
  EXPECT_FALSE(Unit("Tank").isLive());
  EXPECT_EQ(tankDeaths, 1);
  EXPECT_TRUE(Unit("Jeep").isLive());  // 10 m away: outside the radius of 8
  EXPECT_EQ(Get<engine::Animator>("Mortar/Gunner").currentState(), "Idle");
  EXPECT_NEAR(f.complete - f.collision, 4.0f, 2 * kFrame);
  // Shells remain: back to aiming and the play screen.
  EXPECT_EQ(cameras().currentCamera(), cameras().aimingCamera());
  EXPECT_EQ(ui().currentUI(), ui().playModeUI());
  EXPECT_EQ(manager().currentGameMode(), manager().inGameMode());
}

TEST_F(MortarShootTest, AMissShakesTheCameraAtTheMomentOfFiring) {
  AimAt(kFar);
  mortar().Shoot();
  // The countdown's first step ran inside the call and took off the last frame's time.
  EXPECT_FLOAT_EQ(Get<game::CameraShake>("Rig").time(), 0.3f - kFrame);
  for (const char* camera : {"Rig/Aim", "Rig/Follow", "Rig/Explosion"})
    EXPECT_FLOAT_EQ(Get<engine::VirtualCamera>(camera).noise().amplitudeGain(), 0.7f) << camera;
}

TEST_F(MortarShootTest, AMissCompletesOneSecondAfterContact) {
  AimAt(kFar);
  const Flight f = FireAndFollow(9.0f);
  ASSERT_GT(f.collision, 0.0f);
  EXPECT_LT(f.area, 0.0f);  // it never fell into an explosion area
  EXPECT_NEAR(f.complete - f.collision, 1.0f, 2 * kFrame);
  EXPECT_EQ(cameras().currentCamera(), cameras().aimingCamera());
  EXPECT_EQ(ui().currentUI(), ui().playModeUI());
}

TEST_F(MortarShootTest, TheFirstMissEverIsStoredAndRaisedOnce) {
  int raised = 0;
  game::Mortar::onFirstMiss.subscribe([&] { ++raised; });
  AimAt(kTank);
  mortar().Shoot();  // a hit
  EXPECT_EQ(engine::Prefs::getInt(Keys::FirstMiss, 0), 0);
  AimAt(kFar);
  mortar().Shoot();
  EXPECT_EQ(engine::Prefs::getInt(Keys::FirstMiss, 0), 1);
  EXPECT_EQ(raised, 1);
  mortar().Shoot();
  EXPECT_EQ(raised, 1);

  RestartRange();
  game::Mortar::onFirstMiss.subscribe([&] { ++raised; });
  AimAt(kFar);
  mortar().Shoot();
  EXPECT_EQ(raised, 1);
}

TEST_F(MortarShootTest, TheLastShellHittingButLeavingEnemiesLosesAfterItsCompletion) {
  AimAt(kFar);
  FireAndFollow(8.0f);
  FireAndFollow(8.0f);
  ASSERT_EQ(mortar().usedBullets(), 2);
  AimAt(kTank);
  mortar().Shoot();  // the third and last shell
  game::Bullet& shell = LastShell();
  bool lostAtContact = true;
  shell.onCollision.subscribe([&] { lostAtContact = manager().currentGameMode() == manager().lossMode(); });
  Advance(5.0f);
  EXPECT_FALSE(Unit("Tank").isLive());
  EXPECT_FALSE(lostAtContact);
  EXPECT_EQ(manager().currentGameMode(), manager().inGameMode());  // still waiting for the completion
  Advance(4.0f);
  EXPECT_EQ(manager().currentGameMode(), manager().lossMode());
}

TEST_F(MortarShootTest, KillingTheLastEnemyWinsAtContactAndTheCompletionNeverComes) {
  Unit("Truck").TakeDamage();
  Unit("Jeep").TakeDamage();
  AimAt(kTank);
  const Flight f = FireAndFollow(9.0f);
  ASSERT_GT(f.collision, 0.0f);
  EXPECT_EQ(manager().currentGameMode(), manager().winMode());
  EXPECT_LT(f.complete, 0.0f);
  EXPECT_EQ(ui().currentUI(), ui().winUI());  // the win screen, never the play screen
}

TEST_F(MortarShootTest, ThePredictedUnitsDieAtTheFirstContactWhateverTheShellTouches) {
  Object("Levels/Range/Canopy").setActive(true);  // on the way, on a layer the prediction passes through
  AimAt(kTank);
  const glm::vec3 tank = Place("Levels/Range/Tank").position();
  mortar().Shoot();
  game::Bullet& shell = LastShell();
  glm::vec3 at(0.0f);
  shell.onCollision.subscribe([&] { at = shell.transform().position(); });
  Advance(6.0f);
  EXPECT_FALSE(Unit("Tank").isLive());
  EXPECT_GT(glm::distance(at, tank), 3.0f);  // it burst on the canopy
  EXPECT_NEAR(at.y, 6.0f, 0.5f);
}

TEST_F(MortarShootTest, CollidersWithoutAUnitAreSkippedAndAFriendlyHitLoses) {
  AimAt(kMedic);
  mortar().Shoot();
  Advance(6.0f);
  EXPECT_FALSE(Unit("Medic").isLive());
  EXPECT_EQ(manager().currentGameMode(), manager().lossMode());
  // The loss screen's reset removes the shells and clears the count.
  EXPECT_EQ(Shells().size(), 0u);
  EXPECT_EQ(engine::Prefs::getInt(Keys::usedBullet, 7), 0);
  EXPECT_EQ(mortar().unusedBullets(), 3 - 1);
}

TEST_F(MortarShootTest, AShellTypeFromTheShopServesExactlyOneShotWithHalfAgainTheRadius) {
  game::VorlaithData& cluster = *engine::Resources::load<game::VorlaithData>("mortar/shop_cluster");
  game::VorlaithData& level1 = *upgrade().currentMortarData();
  upgrade().SetBulletFromShop(cluster);
  EXPECT_EQ(upgrade().currentMortarData(), &cluster);
  EXPECT_FLOAT_EQ(cluster.damageRadius(), 12.0f);  // 1.5 × 8, whatever the asset says

  AimAt(kTank);
  mortar().Shoot();
  EXPECT_EQ(LastShell().gameObject().name(), "ClusterShell");
  EXPECT_EQ(upgrade().currentMortarData(), &level1);
  EXPECT_FLOAT_EQ(level1.damageRadius(), 8.0f);
  Advance(6.0f);
  EXPECT_FALSE(Unit("Tank").isLive());
  EXPECT_FALSE(Unit("Jeep").isLive());  // 10 m away: inside 12

  mortar().Shoot();
  EXPECT_EQ(LastShell().gameObject().name(), "Shell");
}

}  // namespace
