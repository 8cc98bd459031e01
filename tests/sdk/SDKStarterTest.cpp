/*
 * Runs the start-up sequence frame by frame: intro, background load of the game scene, then
 * services. The first two tests play the startup scene past four seconds and look at the state on
 * either side of that moment. The last one builds its own small scene with just the two service
 * starters, under data that switches them off.
 */
#include "sdk/SDKStarter.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoad.h"
#include "engine/services/LocalAttribution.h"
#include "engine/services/Services.h"
#include "sdk/AnalyticsService.h"
#include "sdk/AnalyticsStartup.h"
#include "sdk/AttributionStartup.h"
#include "support/SdkTestSupport.h"

namespace {

class SDKStarterTest : public sdktest::SdkTest {
 protected:
  // Steps of 0.02 s, with a small tolerance so that rounding in the summed time adds no extra
  // frame: 0.1 s gives five frames, as t is then about 0.1 and no longer below 0.0999.
  void Frames(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) runtime->frame(0.02f);
  }
  engine::Services& services() const { return engine::Services::current(); }
};

TEST_F(SDKStarterTest, TheIntroShowsForFourSecondsThenTheSdkComesUpAndTheGameSceneTakesOver) {
  Load("scenes/startup.json");
  Frames(0.02f);
  EXPECT_TRUE(Object("Intro").activeSelf());
  EXPECT_FALSE(Object("PellucorSDK").activeSelf());
  auto load = Get<sdk::SDKStarter>("Starter").sceneLoad();
  ASSERT_NE(load, nullptr);
  Frames(3.9f);
  EXPECT_TRUE(load->ready());            // the game scene is built during the intro, a share each frame...
  EXPECT_EQ(scene().name(), "Startup");  // ...but held back while the intro plays
  EXPECT_FALSE(services().analytics().isInitialized());
  EXPECT_FALSE(services().attribution().isInitialized());

  // The frames so far add up to 3.92 s; these ten bring it to 4.12 s, just past the end of the
  // intro.
  Frames(0.2f);
  EXPECT_EQ(scene().name(), "Game");
  // Looked up afresh, since the current scene is now the game scene.
  engine::GameObject* sdkObject = scene().find("PellucorSDK");
  ASSERT_NE(sdkObject, nullptr);  // kept for the rest of the run
  EXPECT_TRUE(sdkObject->activeSelf());
  EXPECT_NE(scene().find("Battlefield"), nullptr);
  EXPECT_EQ(scene().find("Intro"), nullptr);
  EXPECT_TRUE(services().analytics().isInitialized());
  EXPECT_TRUE(services().attribution().isInitialized());
  EXPECT_EQ(dynamic_cast<engine::LocalAttribution&>(services().attribution()).activations(), 1);
  ASSERT_NE(scene().find(sdk::AnalyticsService::ObjectName), nullptr);  // the service's object came along
}

TEST_F(SDKStarterTest, WhileTheGameIsHiddenEngineTimeStandsStill) {
  Load("scenes/startup.json");
  Frames(4.1f);
  services().attribution().setWindowVisible(false);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  services().attribution().setWindowVisible(true);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SDKStarterTest, ServicesSwitchedOffInTheSettingsAreNotStarted) {
  UseData("sdk-off");
  // This local hides the fixture's scene(), hence the this-> in the last check.
  auto scene = std::make_unique<engine::Scene>("Off");
  engine::GameObject& object = scene->createObject("PellucorSDK");
  object.addComponent<sdk::AnalyticsStartup>();
  object.addComponent<sdk::AttributionStartup>();
  // Only ownership moves, not the Scene itself, so the reference `object` stays usable afterwards.
  runtime->setScene(std::move(scene));
  Frames(0.1f);
  EXPECT_FALSE(services().analytics().isInitialized());
  EXPECT_FALSE(services().attribution().isInitialized());
  // The object stays while both starter components are expected to be gone from it.
  EXPECT_EQ(object.getComponent<sdk::AnalyticsStartup>(), nullptr);
  EXPECT_EQ(object.getComponent<sdk::AttributionStartup>(), nullptr);
  EXPECT_EQ(this->scene().find(sdk::AnalyticsService::ObjectName), nullptr);
}

}  // namespace
