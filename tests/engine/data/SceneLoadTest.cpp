/*
 * Runs scene loads as a game would, through a Runtime whose frames carry out the change of scene,
 * and once without a runtime. A background load works towards ready(), then waits until activation
 * is allowed and a frame swaps the scene in; a direct load builds at once and leaves the swap to
 * the end of the frame. The current scene stays until a swap succeeds. The tests tell the scenes
 * apart by the Logo object, which just the start scene has.
 */
#include "engine/data/SceneLoad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "DataTestSupport.h"
#include "engine/core/Time.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/data/Scenes.h"

namespace {

using datatest::Kinds;

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datatest::registerTestComponents();
    engine::Time::reset();
    // Gives the scenes the indices 0, 1 and 2. The broken one is listed too, so loading it fails
    // on its content and not on its name.
    data.write("scenes/list.json",
               R"({"scenes": ["scenes/start.json", "scenes/game.json", "scenes/broken.json"]})");
    data.write("scenes/start.json", datatest::sceneWith(R"(
        {"name": "Music", "components": [{"type": "KeepAcrossScenes"}, {"type": "TestTarget"}]},
        {"name": "Logo"})"));
    data.write("scenes/game.json",
               datatest::sceneWith(R"({"name": "Game", "components": [{"type": "TestKinds"}]})"));
    data.write("scenes/broken.json",
               datatest::sceneWith(R"({"name": "Game", "components": [{"type": "Nope"}]})"));
    previousDir = engine::Resources::dataDir();
    engine::Resources::setDataDir(data.dir());
  }
  void TearDown() override {
    engine::Resources::setDataDir(previousDir);
    engine::DataLibrary::instance().clear();
    engine::Time::reset();
  }

  // Callers must have given rt a scene first. The function returns void because the fatal ASSERT
  // macros need that.
  void start(engine::Runtime& rt) {
    ASSERT_TRUE(engine::Scenes::load("start"));
    rt.frame(1.0f / 60);  // the empty scene gives way to the start scene
    ASSERT_NE(rt.scene()->find("Logo"), nullptr);
  }

  datatest::TempData data;
  std::string previousDir;
};

TEST_F(SceneLoadTest, BackgroundLoadActivatesOnTheMainThreadOnlyWhenAllowed) {
  engine::Runtime rt;
  rt.setScene(std::make_unique<engine::Scene>("Empty"));
  start(rt);

  auto load = engine::Scenes::loadAsync(1);
  ASSERT_NE(load, nullptr);
  load->setAllowSceneActivation(false);
  // Completes the build without playing frames, which leaves permission to activate as the one
  // thing still lacking.
  load->finish();
  EXPECT_TRUE(load->ready());
  EXPECT_FALSE(load->failed());
  for (int i = 0; i < 5; ++i) rt.frame(1.0f / 60);
  EXPECT_NE(rt.scene()->find("Logo"), nullptr);
  EXPECT_FALSE(load->isDone());
  // A load that is built but held back stays at 0.9; the rest of the way to 1 is the activation.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);

  load->setAllowSceneActivation(true);
  rt.frame(1.0f / 60);
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  ASSERT_EQ(rt.scene()->find("Logo"), nullptr);
  engine::GameObject* game = rt.scene()->find("Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(rt.scene()->buildIndex(), 1);
  // Compares the thread noted by the component with this one, since Awake has to run on the thread
  // that plays the frames.
  EXPECT_EQ(game->getComponent<Kinds>()->awakeThread, std::this_thread::get_id());
  // Marked in data to survive the change.
  EXPECT_NE(rt.scene()->find("Music"), nullptr);
}

TEST_F(SceneLoadTest, AnAllowedActivationCanFinishTheWorkAtOnceSoHeadlessRunsRepeat) {
  for (const bool wait : {false, true}) {
    SCOPED_TRACE(wait ? "finishing when allowed" : "a share per frame");
    engine::Runtime rt;
    rt.setScene(std::make_unique<engine::Scene>("Empty"));
    start(rt);
    // A static switch that affects later loads as well, hence the reset to false right after the
    // frame under test.
    engine::SceneLoad::setWaitWhenAllowed(wait);
    auto load = engine::Scenes::loadAsync(1);
    ASSERT_NE(load, nullptr);
    load->setFrameBudget(std::chrono::nanoseconds(0));  // the scene takes several steps, one a frame
    rt.frame(1.0f / 60);
    engine::SceneLoad::setWaitWhenAllowed(false);
    // One frame is enough when waiting is on; with it off, a zero budget leaves the build
    // unfinished after that frame.
    EXPECT_EQ(load->isDone(), wait);
    for (int i = 0; i < 100 && !load->isDone(); ++i) rt.frame(1.0f / 60);
    EXPECT_TRUE(load->isDone());
    rt.frame(1.0f / 60);
    EXPECT_NE(rt.scene()->find("Game"), nullptr);
  }
}

TEST_F(SceneLoadTest, AFailedBackgroundLoadKeepsTheCurrentScene) {
  engine::Runtime rt;
  rt.setScene(std::make_unique<engine::Scene>("Empty"));
  start(rt);
  auto load = engine::Scenes::loadAsync("broken");
  // The load object exists even though the scene is faulty; the failure is told by failed() and
  // issues().
  ASSERT_NE(load, nullptr);
  load->finish();
  EXPECT_TRUE(load->failed());
  ASSERT_FALSE(load->issues().empty());
  EXPECT_NE(load->issues()[0].message.find("unknown component type \"Nope\""), std::string::npos);
  for (int i = 0; i < 3; ++i) rt.frame(1.0f / 60);
  // A failed load never becomes done here, so a loop that waits for isDone() must look at failed()
  // too.
  EXPECT_FALSE(load->isDone());
  EXPECT_NE(rt.scene()->find("Logo"), nullptr);
}

TEST_F(SceneLoadTest, SynchronousLoadReplacesTheSceneAtTheEndOfTheFrame) {
  engine::Runtime rt;
  rt.setScene(std::make_unique<engine::Scene>("Empty"));
  start(rt);
  EXPECT_TRUE(engine::Scenes::load(1));
  // load has returned true, yet the old scene stays until the frame below ends.
  EXPECT_NE(rt.scene()->find("Logo"), nullptr);
  rt.frame(1.0f / 60);
  EXPECT_NE(rt.scene()->find("Game"), nullptr);
  EXPECT_FALSE(engine::Scenes::load("broken"));
  // The list has three scenes, so 7 is out of range and refused. Neither refused load leaves a
  // change pending.
  EXPECT_FALSE(engine::Scenes::load(7));
  EXPECT_FALSE(rt.sceneChangePending());
  EXPECT_EQ(engine::Scenes::count(), 3);
  EXPECT_EQ(engine::Scenes::buildIndexOf("game"), 1);
}

TEST_F(SceneLoadTest, TakingTheSceneWorksWithoutARuntime) {
  engine::SceneLoad load(data.dir(), "scenes/game.json");
  // Comes before take, so that there is a whole scene to hand over; it has not begun, as no
  // runtime has played it.
  load.finish();
  auto scene = load.take();
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(scene->find("Game"), nullptr);
  EXPECT_FALSE(scene->begun());
}

}  // namespace
