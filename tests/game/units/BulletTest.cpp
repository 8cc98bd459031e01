/*
 * Fires shells over a prepared range and checks the order of their events: entering the explosion
 * area while falling, the contact, and the end of the shot after a delay. The fixture writes these
 * events to a shared log, and the tests step time frame by frame until the entry they wait for
 * appears. Around that order they check the effects at contact, the helpers a cluster shell
 * releases, and the cases where the shell explodes itself. A separate test checks that incomplete
 * shell templates are reported from the data alone.
 */
#include "game/units/Bullet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/DataLibrary.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/services/Services.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/CameraShake.h"
#include "game/units/HelperBullet.h"
#include "support/RangeTestSupport.h"
#include "support/SetField.h"
#include "support/TempDir.h"

namespace {

using game::GameManager;
using Events = std::vector<std::string>;

// Shells launched by hand over the range: its explosion area (layer 7) spans x -10..10, y 0..8,
// z 32..52 around the tank (x -2..2, y 0..2, z 40..44).
class BulletTest : public rangetest::RangeTest {
 protected:
  void SetUp() override {
    RangeTest::SetUp();
    LoadRange();
  }

  // Creates a shell without firing it, so a test can still change its fields. The log is connected
  // here, before any movement, so that no event is missed.
  game::Bullet& Spawn(const char* asset, const glm::vec3& at) {
    const auto* data = engine::Resources::load<game::VorlaithData>(asset);
    game::Bullet& shell = *data->bullet().instantiate(scene());
    shell.transform().setPosition(at);
    shell.onBulletExplosionArea.subscribe([this] { log.push_back("area"); });
    shell.onCollision.subscribe([this] { log.push_back("collision"); });
    shell.onExplosionComplite.subscribe([this] { log.push_back("complete"); });
    return shell;
  }
  // The delay is the time from the contact to the end of the shot.
  game::Bullet& Launch(const char* asset, const glm::vec3& at, const glm::vec3& force, float delay = 0.5f) {
    game::Bullet& shell = Spawn(asset, at);
    shell.Shoot(force, Get<game::CameraManager>("Managers"), delay);
    return shell;
  }
  // Runs frames until the shell has touched something; false if it never did within the time.
  bool UntilContact(float seconds = 6.0f) {
    for (float t = 0; t < seconds; t += kFrame) {
      Advance(kFrame);
      // Looks at the newest entry only. This works while the delay is longer than a frame, since
      // the end of the shot then cannot follow the contact within the same step.
      if (!log.empty() && log.back() == "collision") return true;
    }
    return false;
  }
  static engine::GameObject& Child(game::Bullet& shell, const std::string& path) {
    return shell.transform().find(path)->gameObject();
  }
  // The argument true includes inactive objects, so helpers under a hidden visual are still found.
  std::vector<game::HelperBullet*> Helpers(game::Bullet& shell) const {
    return shell.gameObject().getComponentsInChildren<game::HelperBullet>(true);
  }

  static constexpr const char* kPlain = "mortar/level1";
  static constexpr const char* kCluster = "mortar/shop_cluster";
  Events log;
};

TEST_F(BulletTest, AFallingShellReportsTheAreaThenItsContactThenTheEndOfTheShot) {
  // No force: the shell drops straight from height 20, through the top of the area at 8, onto the
  // tank.
  game::Bullet& shell = Launch(kPlain, {0, 20, 42}, glm::vec3(0.0f));
  ASSERT_TRUE(UntilContact());
  EXPECT_EQ(log, (Events{"area", "collision"}));
  // Two frames before the delay runs out nothing more may be logged. The three frames after that
  // reach one frame past it, so the end must have come by then.
  Advance(0.5f - 2 * kFrame);
  EXPECT_EQ(log.size(), 2u);
  Advance(3 * kFrame);
  EXPECT_EQ(log, (Events{"area", "collision", "complete"}));
  EXPECT_NEAR(shell.transform().position().y, 2.15f, 0.1f);  // resting on the tank's roof
}

TEST_F(BulletTest, RisingThroughAnAreaReportsNothingFallingBackThroughItDoes) {
  // The time is declared outside the loop because the area handler reads it while a frame is
  // running.
  float apexTime = -1, areaTime = -1, t = 0;
  // Starts inside the area at height 3 and beyond the tank, which ends at z 44, so the shell can
  // rise and come back down without touching it.
  game::Bullet& shell = Launch(kPlain, {0, 3, 48}, {0, 15, 0});
  shell.onBulletExplosionArea.subscribe([&] { areaTime = t; });
  float highest = 0;
  // Stops at the first report. The apex time keeps moving as long as the shell gains height, so an
  // area time after it means the shell was already falling.
  for (; t < 6.0f && log.empty(); t += kFrame) {
    Advance(kFrame);
    if (shell.transform().position().y > highest) {
      highest = shell.transform().position().y;
      apexTime = t;
    }
  }
  ASSERT_EQ(log, (Events{"area"}));
  EXPECT_GT(highest, 8.0f);  // it left the area through its top
  EXPECT_GT(areaTime, apexTime);
  ASSERT_TRUE(UntilContact());
  EXPECT_EQ(log, (Events{"area", "collision"}));
}

TEST_F(BulletTest, ATriggerOnAnotherLayerIsNoExplosionArea) {
  // The trigger keeps its place and size, so the shell still falls through it; only the layer
  // differs.
  Object("Levels/Range/Area").setLayer(6);
  Launch(kPlain, {0, 20, 42}, glm::vec3(0.0f));
  ASSERT_TRUE(UntilContact());
  EXPECT_EQ(log, (Events{"collision"}));
}

TEST_F(BulletTest, AtContactItStopsHidesItsVisualAndExplodesWithShakeAndVibration) {
  // At z 60 the shell is outside the area, which ends at 52, so the log holds no area entry.
  game::Bullet& shell = Launch(kPlain, {0, 6, 60}, {0, 0, 2});
  ASSERT_TRUE(UntilContact());
  const int successes = engine::Services::current().haptics().count(engine::HapticKind::Success);
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(shell.gameObject().getComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_FALSE(Child(shell, "Visual").activeSelf());
  EXPECT_TRUE(Child(shell, "Blast").getComponent<engine::ParticleSystem>()->isPlaying());
  engine::GameObject& burn = Child(shell, "Burn");
  EXPECT_TRUE(burn.activeSelf());
  // On open ground the ray (10 down to 2 units above the shell) finds nothing: the template's pose.
  EXPECT_EQ(burn.transform().position(), shell.transform().position());
  EXPECT_FLOAT_EQ(Get<game::CameraShake>("Rig").time(), 0.5f - 1.0f / 50.0f);  // minus the fixed step
  EXPECT_FLOAT_EQ(Get<engine::VirtualCamera>("Rig/Follow").noise().amplitudeGain(), 2.0f);
  const glm::vec3 rest = shell.transform().position();
  // Twice the delay: enough for the end of the shot to be reported, and for a shell that was not
  // really stopped to drift.
  Advance(1.0f);
  EXPECT_EQ(shell.transform().position(), rest);
  EXPECT_EQ(log, (Events{"collision", "complete"}));
}

TEST_F(BulletTest, TheEndOfTheShotIsNotReportedOnceTheGameIsOff) {
  Launch(kPlain, {0, 6, 60}, glm::vec3(0.0f));
  ASSERT_TRUE(UntilContact());
  // Switched off between the contact and the end of the delay, so the flag has to be looked at
  // when the delay expires and not when it starts.
  GameManager::gameOn = false;
  Advance(1.0f);
  EXPECT_EQ(log, (Events{"collision"}));
}

TEST_F(BulletTest, TheVisualPointsAlongTheFlight) {
  game::Bullet& shell = Launch(kPlain, {0, 3, 60}, {4, 6, 3});
  Advance(0.3f);
  // Gravity has bent the path since launch, so the visual is compared with the present velocity
  // and not with the launch force. Two unit vectors have a dot product of 1 when they point the
  // same way.
  const glm::vec3 v = shell.gameObject().getComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(glm::dot(Child(shell, "Visual").transform().forward(), glm::normalize(v)), 1.0f, 1e-3f);
}

TEST_F(BulletTest, AClusterShellReleasesItsHelpersInTheAreaAndExplodesThroughThem) {
  // At z 47 the shell is within the area but clear of the tank, which leaves it a full fall in
  // which to spread its helpers.
  game::Bullet& shell = Launch(kCluster, {0, 20, 47}, glm::vec3(0.0f));
  // Stops in the frame of the release, while the helpers are still near their origin.
  for (float t = 0; t < 3.0f && log.empty(); t += kFrame) Advance(kFrame);
  ASSERT_EQ(log, (Events{"area"}));
  const auto helpers = Helpers(shell);
  ASSERT_EQ(helpers.size(), 3u);
  engine::Transform& visual = Child(shell, "Visual").transform();
  const char* points[] = {"Points/A", "Points/B", "Points/C"};
  for (int i = 0; i < 3; ++i) {
    // Under the visual, on the way from its origin to the point (the tween has run one frame).
    engine::Transform& h = helpers[i]->transform();
    const glm::vec3 goal = shell.transform().find(points[i])->localPosition();
    EXPECT_EQ(h.parent(), &visual);
    // The share of the way covered, by projecting the position onto the goal. For a goal of (0, 0,
    // 2) and a helper at (0, 0, 0.5) it is 1 / 4 = 0.25. The last check in the loop measures what
    // is left beside that line, so a helper that strays sideways fails.
    const float along = glm::dot(h.localPosition(), goal) / glm::dot(goal, goal);
    EXPECT_GT(along, 0.0f);
    EXPECT_LT(along, 0.5f);
    EXPECT_NEAR(glm::length(h.localPosition() - along * goal), 0.0f, 1e-5f);
  }
  EXPECT_FALSE(Child(shell, "Visual/Inner").activeSelf());
  // Enough time for the tween to finish, after which the helpers sit exactly on their points.
  Advance(0.5f);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(helpers[i]->transform().localPosition(), shell.transform().find(points[i])->localPosition());

  ASSERT_TRUE(UntilContact());
  // At contact the explosion is handed to the helpers: they hide their own visuals and show their
  // own effects, while the shell's blast and burn mark stay off.
  for (auto* h : helpers) {
    EXPECT_FALSE(h->transform().find("Visual")->gameObject().activeSelf());
    EXPECT_TRUE(
        h->transform().find("Blast")->gameObject().getComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_TRUE(h->transform().find("Burn")->gameObject().activeSelf());
  }
  EXPECT_TRUE(Child(shell, "Visual").activeSelf());  // only the inner part hides
  EXPECT_FALSE(Child(shell, "Blast").getComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(Child(shell, "Burn").activeSelf());
}

TEST_F(BulletTest, AClusterShellOutsideAnyAreaOnlyHidesItsInnerPartAtContact) {
  game::Bullet& shell = Launch(kCluster, {0, 6, 60}, glm::vec3(0.0f));
  ASSERT_TRUE(UntilContact());
  // Helpers are created on entering an area. Without one there is nothing to explode, and the
  // shell does not step in with its own effects.
  EXPECT_TRUE(Helpers(shell).empty());
  EXPECT_TRUE(Child(shell, "Visual").activeSelf());
  EXPECT_FALSE(Child(shell, "Visual/Inner").activeSelf());
  EXPECT_FALSE(Child(shell, "Blast").getComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(Child(shell, "Burn").activeSelf());
  // Vibration and camera shake do not depend on the helpers and still happen.
  EXPECT_EQ(engine::Services::current().haptics().count(engine::HapticKind::Success), 1);
  EXPECT_FLOAT_EQ(Get<engine::VirtualCamera>("Rig/Aim").noise().amplitudeGain(), 2.0f);
}

TEST_F(BulletTest, HelpersWithoutTheClusterFlagGoWithTheWholeVisualAndTheShellExplodesItself) {
  game::Bullet& shell = Spawn(kCluster, {0, 20, 47});
  // Cleared before the launch, so the flag is already off when the shell enters the area and when
  // it lands.
  setField(shell, "Bullet", "_hasHelperBullets", false);
  shell.Shoot(glm::vec3(0.0f), Get<game::CameraManager>("Managers"), 0.5f);
  ASSERT_TRUE(UntilContact());
  ASSERT_EQ(Helpers(shell).size(), 3u);
  EXPECT_FALSE(Child(shell, "Visual").activeSelf());
  for (auto* h : Helpers(shell)) {
    // The helpers are hidden through their parent, so the whole chain has to be asked and not just
    // the object's own flag.
    EXPECT_FALSE(h->gameObject().activeInHierarchy());
    EXPECT_FALSE(h->transform().find("Burn")->gameObject().activeSelf());
  }
  EXPECT_TRUE(Child(shell, "Blast").getComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(Child(shell, "Burn").activeSelf());
}

TEST(BulletDataTest, TheDataCheckNamesAShellTemplateMissingAnEffect) {
  // The shell's effects are used at its first contact: a template without one is a data fault, caught by
  // the check through the shell data that names the template.
  engine::registerEngineComponents();
  game::RegisterGameComponents();
  for (const std::string missing : {"_explosionEffect", "_burnEffect", "_innerVisuel"}) {
    SCOPED_TRACE(missing);
    TempDir data;
    const auto write = [&](const std::string& rel, const std::string& text) {
      std::filesystem::create_directories((data.path() / rel).parent_path());
      std::ofstream(data.path() / rel) << text;
    };
    std::string fields;
    // Fills in the fields except the missing one. With _burnEffect missing, for example, the text
    // names _explosionEffect and _innerVisuel, both pointing at the Blast child.
    for (const std::string field : {"_explosionEffect", "_burnEffect", "_innerVisuel"})
      if (field != missing) fields += ", \"" + field + "\": \"Blast\"";
    write("templates/shell.json", R"({"name": "Shell", "components": [{"type": "Rigidbody"},
        {"type": "Bullet", "_thisRGB": ".", "_visual": ".")" +
                                      fields + R"(}],
        "children": [{"name": "Blast", "components": [{"type": "ParticleSystem"}]}]})");
    write("resources/shell.json",
          R"({"type": "VorlaithData", "_bullet": "templates/shell.json", "_level": 1})");
    // The scene names the shell data and the data names the template, so the check has to follow
    // two links to reach the fault.
    write("scenes/s.json", R"({"objects": [{"name": "Mortar",
        "components": [{"type": "MortarUpgrade", "_maxLevel": 1, "meshController": "Mortar",
                        "_vorlaithDatas": ["resources/shell.json"]}, {"type": "MeshController"}]}]})");
    std::vector<std::string> faults;
    for (const engine::DataIssue& issue : engine::SceneLoader(data.path().string()).check("scenes/s.json"))
      faults.push_back(issue.text());
    const std::string expected =
        "resources/shell.json: VorlaithData._bullet: \"templates/shell.json\" leaves the "
        "required Bullet." +
        missing + " on Shell empty";
    ASSERT_FALSE(faults.empty());
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the message free.
    EXPECT_EQ(faults.front().rfind(expected, 0), 0u) << faults.front();
    // The next round writes other content under the same relative names, so entries from this one
    // must not remain in the shared library.
    engine::DataLibrary::instance().clear();
  }
}

}  // namespace
