/*
 * Sends command lines to the driver and checks its JSON replies together with the engine state
 * they change. Most tests go through send, which calls the driver's handle for one line; the last
 * one uses run on whole streams. Time, prefs, services and input are shared by the process, so
 * SetUp resets them before each test. The driver works on the fixture's runtime, which starts with
 * an empty scene that some tests replace.
 */
#include "app/Driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace {

using nlohmann::json;

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::reset();
    engine::Prefs::reset();
    engine::Services::reset();
    engine::Input::instance().reset();
    runtime.setScene(std::make_unique<engine::Scene>("Empty"));
    // Starts a new input frame whenever the runtime asks for input, so that presses made by the
    // driver are seen frame by frame.
    runtime.onInput = [] { engine::Input::instance().beginFrame(); };
  }
  void TearDown() override {
    engine::Prefs::reset();
    engine::Time::reset();
  }
  json send(const std::string& line) { return driver.handle(line); }

  // Declared before the driver, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  engine::Runtime runtime;
  app::Driver driver{runtime, nullptr};
};

TEST_F(DriverTest, BadLinesGetAnErrorAndTheGameGoesOn) {
  // Each error is a part of the expected message, so the wording around it may change. The predict
  // case has valid numbers and fails only because no game runs in this fixture.
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"{not json", "malformed JSON"},
      {"[1,2]", "\"cmd\" string"},
      {R"({"cmd":"fly"})", "unknown command \"fly\""},
      {R"({"cmd":"advance"})", "\"seconds\" must be a number"},
      {R"({"cmd":"advance","seconds":-1})", "between 0 and 3600"},
      {R"({"cmd":"frames","n":2.5})", "whole number"},
      {R"({"cmd":"pointer","phase":"hover","x":1,"y":2})", "down, move or up"},
      {R"({"cmd":"touches","count":"two"})", "\"count\" must be a number"},
      {R"({"cmd":"sliders","h":120,"v":5})", "percentages"},
      {R"({"cmd":"predict","h":10,"v":5})", "not running"},
      {R"({"cmd":"click"})", "\"path\" must be a string"},
      {R"({"cmd":"click","path":"Canvas/Nowhere"})", ""},
  };
  for (const auto& c : cases) {
    json reply = send(c.line);
    EXPECT_FALSE(reply["ok"].get<bool>()) << c.line;
    EXPECT_NE(reply["error"].get<std::string>().find(c.error), std::string::npos)
        << c.line << " -> " << reply.dump();
  }
  // A good command after all the bad ones shows that none of them stopped the driver.
  EXPECT_TRUE(send(R"({"cmd":"frames","n":1})")["ok"].get<bool>());
}

TEST_F(DriverTest, AdvanceRunsFixedFramesOfEngineTime) {
  json reply = send(R"({"cmd":"advance","seconds":0.5})");
  // Half a second in 30 frames means a fixed step of 1/60 second.
  EXPECT_EQ(reply["frames"].get<int>(), 30);
  EXPECT_NEAR(engine::Time::time(), 0.5f, 1e-3f);
  // The seconds asked for are scaled game time: at half speed a frame adds 1/120 second, so the
  // same 0.5 takes 60 frames.
  engine::Time::setTimeScale(0.5f);
  reply = send(R"({"cmd":"advance","seconds":0.5})");
  EXPECT_EQ(reply["frames"].get<int>(), 60);  // half-speed time needs twice the frames
}

TEST_F(DriverTest, PrefsAndStateReportWhatTheGameStoredAndSent) {
  engine::Prefs::setInt("Level", 4);
  engine::Prefs::setFloat("Money", 12.5f);
  json prefs = send(R"({"cmd":"prefs"})");
  EXPECT_EQ(prefs["prefs"]["Level"].get<int>(), 4);
  EXPECT_EQ(prefs["prefs"]["Money"].get<float>(), 12.5f);

  auto& analytics = engine::Services::current().analytics();
  analytics.initialize();
  analytics.progressionEvent(engine::ProgressionStatus::Start, "level0004");
  engine::Services::current().haptics().heavyImpact();
  json state = send(R"({"cmd":"state"})");
  // Exactly one entry: initialising the service does not show up as an event of its own.
  ASSERT_EQ(state["analytics"].size(), 1u);
  EXPECT_EQ(state["analytics"][0]["name"].get<std::string>(), "level0004");
  EXPECT_EQ(state["haptics"]["heavy"].get<int>(), 1);
}

TEST_F(DriverTest, AClickIsHandledByTheTimeItIsAnsweredAndAHiddenButtonSaysSo) {
  auto scene = std::make_unique<engine::Scene>("Buttons");
  // Kept for use after the scene is handed over. Moving the unique_ptr does not move the scene, so
  // the pointer stays valid while the runtime holds that scene.
  engine::GameObject* play = nullptr;
  {
    // The inner braces end the build scope before the scene goes to the runtime.
    engine::Scene::BuildScope scope(*scene);
    engine::GameObject& canvas = scene->createObject("Canvas");
    canvas.addComponent<engine::RectTransform>();
    canvas.addComponent<engine::Canvas>();
    play = &scene->createObject("Play", &canvas.transform());
    play->addComponent<engine::RectTransform>().setSizeDelta({200, 100});
    play->addComponent<engine::UiImage>();
    play->addComponent<engine::Button>();
  }
  runtime.setScene(std::move(scene));
  int clicks = 0;
  play->getComponent<engine::Button>()->onClick.subscribe([&] { ++clicks; });

  EXPECT_TRUE(send(R"({"cmd":"click","path":"Canvas/Play"})")["ok"].get<bool>());
  // No frames command lies between the click and this check, so the driver itself must have run
  // what the press needs before it answered.
  EXPECT_EQ(clicks, 1);
  play->setActive(false);
  const json hidden = send(R"({"cmd":"click","path":"Canvas/Play"})");
  EXPECT_FALSE(hidden["ok"].get<bool>());
  EXPECT_EQ(hidden["error"], "\"Canvas/Play\" is hidden (inactive)");
  // The count is unchanged, so the refused click did not reach the handler.
  EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, LocateGivesAButtonsScreenRectangleAndAnObjectsPlaceInTheWorld) {
  auto scene = std::make_unique<engine::Scene>("Places");
  {
    engine::Scene::BuildScope scope(*scene);
    engine::GameObject& canvas = scene->createObject("Canvas");
    canvas.addComponent<engine::RectTransform>();
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& play = scene->createObject("Play", &canvas.transform());
    play.addComponent<engine::RectTransform>().setSizeDelta({200, 100});
    play.addComponent<engine::UiImage>();
    play.addComponent<engine::Button>();
    scene->createObject("Rig").transform().setPosition({1, 2, 3});
  }
  runtime.setScene(std::move(scene));
  const json play = send(R"({"cmd":"locate","path":"Canvas/Play"})");
  ASSERT_TRUE(play["ok"].get<bool>()) << play.dump();
  // Its centre is where a click presses it; the click test above finds it by the same means.
  const float cx = play["x"].get<float>() + play["width"].get<float>() / 2;
  const float cy = play["y"].get<float>() + play["height"].get<float>() / 2;
  // Checks the rectangle by use rather than by fixed numbers: half the width and height added to
  // its corner must hit the button itself.
  EXPECT_EQ(runtime.scene()->system<engine::UiSystem>().pressTargetAt({cx, cy}),
            runtime.scene()->find("Canvas/Play"));
  EXPECT_GT(play["width"].get<float>(), 0.0f);
  EXPECT_EQ(play["screen"]["width"], engine::Screen::width());
  // An object without a RectTransform is answered with its world position instead of a rectangle.
  EXPECT_EQ(send(R"({"cmd":"locate","path":"Rig"})")["position"], json::array({1, 2, 3}));
  EXPECT_EQ(send(R"({"cmd":"locate","path":"Nowhere"})")["error"], "no object at \"Nowhere\"");
}

TEST_F(DriverTest, RunAnswersOneLinePerCommandUntilQuit) {
  // A blank line and a command after quit are mixed in; neither may produce a reply.
  std::istringstream in("{\"cmd\":\"frames\",\"n\":2}\n\n{\"cmd\":\"quit\"}\n{\"cmd\":\"frames\",\"n\":5}\n");
  std::ostringstream out;
  EXPECT_EQ(driver.run(in, out), 0);
  std::istringstream lines(out.str());
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    EXPECT_TRUE(json::parse(line)["ok"].get<bool>());
    ++count;
  }
  EXPECT_EQ(count, 2);  // nothing after quit, nothing for the blank line
  // SetUp reset the clock, so only the first command's 2 frames count. Had the line after quit
  // been run, it would be 7.
  EXPECT_EQ(engine::Time::frameCount(), 2);
}

}  // namespace
