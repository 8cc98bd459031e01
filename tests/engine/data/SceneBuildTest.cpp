/*
 * Builds scenes in small steps and checks that the result equals a recursive build of the same
 * file. stepOnce does one piece of work and returns true once the build is over, take hands out
 * the scene, and a fault leaves a step as a DataError. Scenes are compared in two ways: by
 * sceneDump for their content, and by the log that the recorder components append to while a
 * runtime plays a frame. That log is one shared list, so a test has to clear it before the part it
 * wants to compare.
 */
#include "engine/data/SceneBuild.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoad.h"
#include "engine/data/Scenes.h"
#include "support/SceneBuildReference.h"

namespace {

// The list is a function-local static, so components created from data can reach it without
// knowing the fixture. It grows until somebody clears it.
std::vector<std::string>& lifecycle() {
  static std::vector<std::string> calls;
  return calls;
}

// Notes each callback with its object and id, so two scenes can be compared call by call.
struct Recorder : engine::Component {
  // Set from data and repeated in each log line, so the log shows which value a component held at
  // the time of the call.
  int tag = 0;
  void note(const char* what) {
    // The line for Managers starts with "Awake Managers#", then the instance id, then " tag 9".
    // Including the id makes a different numbering of objects show up as a different log.
    lifecycle().push_back(std::string(what) + " " + gameObject().name() + "#" + std::to_string(instanceId()) +
                          " tag " + std::to_string(tag));
  }
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void OnDisable() override { note("OnDisable"); }
};
// Adds no behaviour; being a class of its own lets the execution order table give it -5 apart from
// Recorder.
struct EarlyRecorder : Recorder {};
// Notes its preparation with the field value it saw then.
struct Preparer : Recorder {
  // Registered as the class's preparation step in the one test that uses it, so the build calls
  // it, not the runtime.
  void prepare() { note("prepare"); }
};

class SceneBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datatest::registerTestComponents();
    engine::registerComponent<Recorder>("Recorder").field("tag", &Recorder::tag);
    engine::registerComponent<EarlyRecorder>("EarlyRecorder").base<Recorder>();
    engine::Time::reset();
    lifecycle().clear();
    // A template with its own tree and references inside it, copied twice with overrides; plain trees
    // deep and wide; an inactive branch; components whose creation order differs from their call order.
    data.write("templates/squad.json", R"({"name": "Squad", "components": [{"type": "Recorder", "tag": 1}],
        "children": [
          {"name": "Lead", "components": [{"type": "TestTarget"}, {"type": "EarlyRecorder", "tag": 2}]},
          {"name": "Gunner", "components": [{"type": "TestPointer", "target": "Lead#TestTarget"}],
           "children": [{"name": "Gun", "layer": 3, "components": [{"type": "Recorder", "tag": 3}]}]}]})");
    std::string wide;
    // Makes Tile0 to Tile39 with tags 100 to 139. The comma goes before each entry but the first,
    // which keeps the list valid JSON.
    for (int i = 0; i < 40; ++i)
      wide += std::string(i ? "," : "") + R"({"name": "Tile)" + std::to_string(i) +
              R"(", "components": [{"type": "Recorder", "tag": )" + std::to_string(100 + i) + "}]}";
    // The position in this list is the build index, so game.json is 1.
    data.write("scenes/list.json", R"({"scenes": ["scenes/start.json", "scenes/game.json"]})");
    data.write("scenes/start.json", datatest::sceneWith(R"({"name": "Logo"})"));
    // In the overrides, "#Recorder" reaches a component on the root of the copy, while
    // "Gunner/Gun" without "#" changes the object itself. Paths inside the template start within
    // the copy; the one on Deepest starts at the top of the scene.
    data.write("scenes/game.json",
               datatest::sceneWith(R"(
        {"name": "Managers", "components": [{"type": "Recorder", "tag": 9}, {"type": "EarlyRecorder", "tag": 8}]},
        {"name": "Field", "children": [
          {"template": "templates/squad.json", "name": "Alpha"},
          {"name": "Row", "children": [
            {"template": "templates/squad.json", "name": "Bravo",
             "overrides": {"#Recorder": {"tag": 5}, "Gunner/Gun": {"active": false}}},
            {"name": "Deep", "children": [{"name": "Deeper", "children": [{"name": "Deepest",
              "components": [{"type": "TestPointer", "target": "Field/Alpha/Lead#TestTarget",
                              "object": "Managers"}]}]}]}]},
          {"name": "Tiles", "children": [)" +
                                       wide + R"(]}]},
        {"name": "Off", "active": false, "components": [{"type": "Recorder", "tag": 7}],
         "children": [{"name": "Under", "components": [{"type": "Recorder", "tag": 6}]}]},
        {"name": "Last", "components": [{"type": "TestKinds", "count": 4, "label": "x"}]})",
                                   R"("name": "Game", "executionOrder": {"EarlyRecorder": -5},)"));
    previousDir = engine::Resources::dataDir();
    engine::Resources::setDataDir(data.dir());
  }
  void TearDown() override {
    engine::Resources::setDataDir(previousDir);
    engine::DataLibrary::instance().clear();
    // The clock is static and the frames played by a test move it on, so it is set back for
    // whoever comes next.
    engine::Time::reset();
  }

  // The scene begun in a runtime and one frame played: the callbacks it made, in order.
  static std::vector<std::string> begin(std::unique_ptr<engine::Scene> scene) {
    // Removes what was logged during the build, leaving just what the runtime causes.
    lifecycle().clear();
    engine::Runtime rt;
    rt.setScene(std::move(scene));
    rt.frame(1.0f / 60);
    // The list is copied into the result before rt is destroyed, so callbacks made while the
    // runtime shuts down are not part of it.
    return lifecycle();
  }

  datatest::TempData data;
  std::string previousDir;
};

TEST_F(SceneBuildTest, BuiltInStepsTheSceneIsTheOneARecursiveBuildMakes) {
  auto reference = recursiveBuild(data.dir(), "scenes/game.json");
  int steps = 0;
  auto stepped = steppedBuild(data.dir(), "scenes/game.json", steps);
  ASSERT_NE(stepped, nullptr);
  // The scene has 58 objects, so passing 100 shows that components take steps of their own.
  EXPECT_GT(steps, 100);  // one object or a few components a step
  EXPECT_EQ(stepped->name(), "Game");
  EXPECT_EQ(stepped->buildIndex(), 1);
  EXPECT_FALSE(stepped->begun());
  // Taken before begin, which consumes the scene it is given.
  const std::vector<std::string> expected = sceneDump(*reference);
  // Matches the number of objects: Managers, Field, Row, Tiles and Last make 5, two squads of 4
  // make 8, the Deep chain 3, the tiles 40, and Off with Under 2, together 58. Adding an object to
  // the scene text changes this number.
  ASSERT_EQ(expected.size(), 58u);
  EXPECT_EQ(sceneDump(*stepped), expected);

  const std::vector<std::string> calls = begin(std::move(reference));
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(begin(std::move(stepped)), calls);
  // Managers is first in the file and carries both recorder classes, so it leads whichever class
  // is called first.
  EXPECT_THAT(calls.front(), ::testing::StartsWith("Awake Managers#"));
}

TEST_F(SceneBuildTest, ComponentsArePreparedOneAStepOnceTheirFieldsAreSetAndBeforeTheSceneBegins) {
  engine::registerComponent<Preparer>("Preparer").base<Recorder>().prepare(&Preparer::prepare);
  // Two copies of a template: its check on the side prepares nothing, each copy once.
  data.write("templates/prepared.json", R"({"name": "Kit", "components": [{"type": "Preparer", "tag": 1}]})");
  data.write("scenes/prepared.json", datatest::sceneWith(R"(
      {"name": "A", "components": [{"type": "Preparer", "tag": 10}, {"type": "Recorder", "tag": 11}]},
      {"template": "templates/prepared.json", "name": "B", "overrides": {"#Preparer": {"tag": 20}}},
      {"template": "templates/prepared.json", "name": "C"})"));
  engine::SceneBuild build(data.dir(), "scenes/prepared.json");
  for (bool done = false; !done;) {
    // Measured before each step, so the check limits what a single step may add to the log, not
    // the total.
    const std::size_t before = lifecycle().size();
    done = build.stepOnce();
    EXPECT_LE(lifecycle().size(), before + 1) << "one preparation a step";
  }
  using ::testing::AllOf;
  using ::testing::EndsWith;
  using ::testing::StartsWith;
  // The tags prove that values were in place first: 10 from the scene, 20 from the override, and 1
  // from the template where nothing overrides it. A preparation run on the template itself would
  // show up as a fourth entry.
  EXPECT_THAT(lifecycle(), ::testing::ElementsAre(AllOf(StartsWith("prepare A#"), EndsWith("tag 10")),
                                                  AllOf(StartsWith("prepare B#"), EndsWith("tag 20")),
                                                  AllOf(StartsWith("prepare C#"), EndsWith("tag 1"))));
  // Beginning the scene prepares nothing again.
  const std::vector<std::string> calls = begin(build.take());
  // Guards the next check, which an empty log would also pass.
  EXPECT_THAT(calls, ::testing::Contains(StartsWith("Awake A#")));
  EXPECT_THAT(calls, ::testing::Not(::testing::Contains(StartsWith("prepare"))));
}

TEST_F(SceneBuildTest, ABackgroundLoadSpreadOverFramesBeginsTheSameScene) {
  const std::vector<std::string> calls = begin(recursiveBuild(data.dir(), "scenes/game.json"));
  // A second build, because begin has used up the first.
  const std::vector<std::string> dump = sceneDump(*recursiveBuild(data.dir(), "scenes/game.json"));
  // Makes the background load read the files itself instead of reusing what the reference builds
  // left behind.
  engine::DataLibrary::instance().clear();

  engine::Runtime rt;
  rt.setScene(std::make_unique<engine::Scene>("Empty"));
  ASSERT_TRUE(engine::Scenes::load("start"));
  rt.frame(1.0f / 60);
  auto load = engine::Scenes::loadAsync("game");
  ASSERT_NE(load, nullptr);
  // Holds the finished scene back, so the loop can run to ready() while the start scene stays
  // current.
  load->setAllowSceneActivation(false);
  load->setFrameBudget(engine::SceneBuild::Clock::duration::zero());  // one step a frame, the least there is
  int frames = 0;
  float progress = 0.0f;
  // The limit on frames turns a load that never gets ready into a failed test instead of a hang.
  while (!load->ready() && frames < 100000) {
    EXPECT_GE(load->progress(), progress);
    progress = load->progress();
    rt.frame(1.0f / 60);
    ++frames;
  }
  EXPECT_GT(frames, 100);
  ASSERT_FALSE(load->failed());
  ASSERT_NE(rt.scene()->find("Logo"), nullptr);
  // From here the log belongs to the activated scene alone, which makes it comparable with the one
  // from begin.
  lifecycle().clear();
  load->setAllowSceneActivation(true);
  rt.frame(1.0f / 60);
  ASSERT_TRUE(load->isDone());
  // Activation took the previous frame; this one matches the single frame that begin plays.
  rt.frame(1.0f / 60);
  EXPECT_EQ(sceneDump(*rt.scene()), dump);
  EXPECT_EQ(lifecycle(), calls);
}

TEST_F(SceneBuildTest, AFaultEndsTheBuildWithItsMessageAndNothingHalfBuiltIsHandedOut) {
  // text is the whole scene file, and fault is a part of the message it must produce.
  struct Case {
    const char* text;
    const char* fault;
  };
  // The column in the third case is that of the closing bracket: the trailing comma is character
  // 27, and the "]" that can't follow it is character 28.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}, {"name": "B"}]})",
       "unknown component type \"Nope\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "TestPointer"}]}]})", "target"},
      {R"({"objects": [{"name": "A"},]})", "malformed JSON at line 1, column 28"},
      {R"({"objects": {}})", "a scene is"},
      {R"({"objects": [{"template": "templates/none.json"}]})", "none.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    data.write("scenes/bad.json", c.text);
    engine::SceneBuild build(data.dir(), "scenes/bad.json");
    // Filled from the exception, which is gone after the catch. If no step throws it stays empty,
    // and the size check stops the test.
    std::vector<engine::DataIssue> faults;
    int steps = 0;
    try {
      while (!build.stepOnce()) ++steps;
    } catch (const engine::DataError& e) {
      faults = e.issues();
    }
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_THAT(faults[0].text(), ::testing::HasSubstr(c.fault));
    EXPECT_THAT(faults[0].text(), ::testing::HasSubstr("scenes/bad.json"));
    EXPECT_TRUE(build.finished());
    // After a fault the build counts as finished but has no scene, so callers must test the
    // pointer even when finished() is true.
    EXPECT_EQ(build.take(), nullptr);
    EXPECT_TRUE(build.stepOnce());  // over: a further step does nothing
  }
}

}  // namespace
