/*
 * Checks that animation clips and animators can be described by data. One test reads field kinds
 * from the class registry, one fills fields through reflection and runs frames, and the fixture
 * tests write JSON files to a temporary directory and load them as a scene. In the played scenes,
 * events travel from a clip through the operations registry to Waver, whose lists show what value
 * arrived and when. Component registration, the engine clock and the data library are global, so
 * registration has to come before any lookup or load, and the clock and library are reset around
 * the tests.
 */
#include "engine/anim/AnimComponents.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/DataTestSupport.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "support/SetField.h"

namespace {

using engine::FieldKind;

// Wave takes an int and Flag a bool, while an event carries its argument as text. What lands in
// these lists therefore shows how the text was converted, and an empty list shows that the call
// was not made.
struct Waver : engine::Component {
  std::vector<int> waves;
  std::vector<bool> flags;
  void Wave(int n) { waves.push_back(n); }
  void Flag(bool b) { flags.push_back(b); }
};

TEST(AnimComponentsTest, FieldsHaveTheKindsDataWrites) {
  engine::registerAnimComponents();
  struct Case {
    const char* cls;
    const char* field;
    FieldKind kind;
    FieldKind element;  // of a list or map; Bool when there is none
  };
  for (const Case& c : {Case{"AnimationClip", "duration", FieldKind::Float, FieldKind::Bool},
                        Case{"AnimationClip", "loop", FieldKind::Bool, FieldKind::Bool},
                        Case{"AnimationClip", "tracks", FieldKind::List, FieldKind::Record},
                        Case{"AnimationClip", "events", FieldKind::List, FieldKind::Record},
                        Case{"Animator", "states", FieldKind::Map, FieldKind::Record},
                        Case{"Animator", "defaultState", FieldKind::String, FieldKind::Bool},
                        Case{"Animator", "speed", FieldKind::Float, FieldKind::Bool}}) {
    SCOPED_TRACE(std::string(c.cls) + "." + c.field);
    const engine::ClassInfo* info = engine::Registry::find(c.cls);
    ASSERT_NE(info, nullptr);
    // The kinds are read from the class alone, so there is no instance to pass and self starts as
    // null.
    void* self = nullptr;
    const engine::Field* f = engine::Registry::findField(*info, c.field, self);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->type->kind, c.kind);
    if (f->type->element) {
      EXPECT_EQ(f->type->element->kind, c.element);
    }
  }
  // The records are known by their type only, not as classes data could create.
  EXPECT_EQ(engine::Registry::find("AnimationTrack"), nullptr);
  // Looked up by C++ type, because a record has no name that data could use. The asList flag goes
  // with the short form of a key, [time, value], which kSway uses beside the long form with named
  // members.
  const engine::ClassInfo* key = engine::Registry::find(typeid(engine::AnimationClip::Key));
  ASSERT_NE(key, nullptr);
  EXPECT_TRUE(key->record);
  EXPECT_TRUE(key->asList);
}

// Fills the fields through setField, so no JSON parsing is involved and a failure here points at
// the fields or at playback.
TEST(AnimComponentsTest, AnimatorBuiltFromDataPlaysItsClipsAndEvents) {
  engine::registerAnimComponents();
  // Operations are found by component type and name. Waver is not registered as a class in this
  // test, so its two operations are added directly; without them the events would have nothing to
  // call.
  engine::Operations::add<Waver>("Wave", &Waver::Wave);
  engine::Operations::add<Waver>("Flag", &Waver::Flag);
  engine::Time::reset();

  using Clip = engine::AnimationClip;
  Clip wave;
  setField("AnimationClip", &wave, "duration", 1.0f);
  // The events stand out of time order, so they must fire by time and not by position. By time
  // they are 0.2 with "x", 0.4 with "true" and 0.6 with "3".
  setField("AnimationClip", &wave, "events",
           std::vector<Clip::Event>{{0.6f, "Wave", "3"}, {0.2f, "Wave", "x"}, {0.4f, "Flag", "true"}});
  setField(
      "AnimationClip", &wave, "tracks",
      std::vector<Clip::Track>{{"", Clip::Property::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 4, 0}}}}});
  // The states below are built from the addresses of wave and rest. Both are declared before the
  // runtime, so they are destroyed after it and outlive the animator.
  Clip rest;

  engine::Runtime rt;
  auto scene = std::make_unique<engine::Scene>();
  engine::GameObject& o = scene->createObject("Flagman");
  auto& animator = o.addComponent<engine::Animator>();
  auto& waver = o.addComponent<Waver>();
  using States = std::vector<std::pair<std::string, engine::Animator::State>>;
  setField(animator, "Animator", "states", States{{"Rest", {&rest, "", {}}}, {"Wave", {&wave, "", {}}}});
  // Rest is listed first, so starting in Wave proves that a named default wins over the order of
  // the states.
  setField(animator, "Animator", "defaultState", std::string("Wave"));
  rt.setScene(std::move(scene));

  EXPECT_EQ(animator.currentState(), "Wave");
  // Five frames of 0.1 bring the clip to 0.5 s, past the events at 0.2 and 0.4 but short of the
  // one at 0.6. The track is then halfway from y = 0 to y = 4, which gives 2.
  for (int i = 0; i < 5; ++i) rt.frame(0.1f);
  EXPECT_NEAR(o.transform().localPosition().y, 2.0f, 1e-4f);
  // "x" does not read as a whole number: that call is skipped with a warning, the others get their values.
  EXPECT_EQ(waver.flags, std::vector<bool>{true});
  EXPECT_TRUE(waver.waves.empty());
  // The sixth frame reaches 0.6 s, where "3" arrives as the number 3. The earlier failed
  // conversion has not stopped later events.
  rt.frame(0.1f);
  EXPECT_EQ(waver.waves, std::vector<int>{3});

  // Play is called here by its operation name with the state as text, the same way an event would
  // reach it.
  EXPECT_TRUE(engine::Operations::call(animator, "Play", std::string("Rest")));
  EXPECT_EQ(animator.currentState(), "Rest");
  engine::Time::reset();
}

// Three keyed tracks and two events, as content writes a clip.
const char* kSway = R"({"type": "AnimationClip", "duration": 2, "loop": true,
  "tracks": [{"path": "Arm", "property": "LocalEulerAngles", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
             {"path": "Arm/Hand", "property": "LocalPosition", "keys": [{"time": 0, "value": [0, 1, 0]}]},
             {"property": "LocalPosition", "keys": [[0, [0, 0, 0]], [2, [4, 0, 0]]]}],
  "events": [{"time": 0.5, "call": "Wave", "arg": "2"}, {"time": 0.25, "call": "Flag"}]})";

// Puts the given text in place of the states value, so a test can supply an object, an array or
// something malformed. The children Arm and Arm/Hand exist because the tracks in kSway address
// them by those paths.
std::string animatorScene(const std::string& states) {
  return datatest::sceneWith(
      R"({"name": "Flagman", "components": [{"type": "Animator", "states": )" + states +
      R"(}, {"type": "Waver"}], "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]})");
}

// Gives each test its own directory with two good clips. A test adds its scene and any broken
// clips before loading.
class AnimatorDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::registerEngineComponents();
    // The scene names Waver as a component type, so here it needs a registered class name as well
    // as its operations.
    engine::registerComponent<Waver>("Waver").op("Wave", &Waver::Wave).op("Flag", &Waver::Flag);
    engine::Time::reset();
    data.write("resources/sway.json", kSway);
    data.write("resources/still.json", R"({"type": "AnimationClip", "duration": 1})");
  }
  void TearDown() override {
    // The library is a single shared instance that keeps loaded clips. Clearing it stops a later
    // test from getting a clip that was read from this test's directory under the same relative
    // path.
    engine::DataLibrary::instance().clear();
    engine::Time::reset();
  }

  // The load's message, empty when the scene loads.
  std::string fault(const std::string& states) {
    data.write("scenes/s.json", animatorScene(states));
    try {
      // The loaded scene is dropped at once, since what matters is whether loading throws and with
      // which message.
      engine::SceneLoader(data.dir()).load("scenes/s.json");
    } catch (const engine::DataError& e) {
      return e.what();
    }
    return "";
  }

  // Its directory is the root handed to SceneLoader, so paths such as resources/sway.json in a
  // scene are relative to it.
  datatest::TempData data;
};

TEST_F(AnimatorDataTest, StatesByNameWithTheirClipsVariantsAndEvents) {
  data.write("scenes/s.json", animatorScene(R"({
      "Stand": {"clip": "resources/still.json", "parameter": "Mood",
                "variants": [{"value": 2, "clip": "resources/sway.json"}]},
      "Sway": "resources/sway.json"})"));
  engine::Runtime rt;
  rt.setScene(engine::SceneLoader(data.dir()).load("scenes/s.json"));
  engine::GameObject& o = *rt.scene()->find("Flagman");
  auto& animator = *o.getComponent<engine::Animator>();
  auto& waver = *o.getComponent<Waver>();
  EXPECT_EQ(animator.stateNames(), (std::vector<std::string>{"Stand", "Sway"}));
  EXPECT_EQ(animator.currentState(), "Stand");  // the first in the file
  // Despite the variable's name this is the clip from still.json: Mood has not been set, so the
  // variant for 2 does not apply. Setting Mood to 2 must change the clip without a new play, and
  // the pointer is then taken again.
  const engine::AnimationClip* sway = animator.currentClip();
  animator.setInteger("Mood", 2);
  ASSERT_NE(animator.currentClip(), sway);
  sway = animator.currentClip();
  // The second track writes its key as an object with time and value, and the third leaves out its
  // path. The checks show that both key forms are read and that a missing path becomes the empty
  // one, which addresses the animator's own object.
  ASSERT_EQ(sway->tracks.size(), 3u);
  EXPECT_EQ(sway->tracks[1].path, "Arm/Hand");
  EXPECT_EQ(sway->tracks[1].keys[0].value, glm::vec3(0, 1, 0));
  EXPECT_EQ(sway->tracks[2].path, "");

  animator.play("Sway");
  EXPECT_EQ(animator.currentClip(), sway);  // one clip per file
  // Ten frames make 1 s of a 2 s clip. The third track is halfway to x = 4, so x is 2, and Arm has
  // reached its key of 90 degrees. Both events have passed: Flag without an argument delivers
  // false, and Wave delivers 2.
  for (int i = 0; i < 10; ++i) rt.frame(0.1f);
  EXPECT_NEAR(o.transform().localPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(o.transform().find("Arm")->localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(waver.flags, std::vector<bool>{false});
  EXPECT_EQ(waver.waves, std::vector<int>{2});
}

TEST_F(AnimatorDataTest, AFaultNamesTheEntryItIsIn) {
  // The fault sits in the third track, where the key at 0.6 follows the one at 0.8. The message
  // must therefore say tracks[2].keys[4], counting from zero; the valid tracks ahead of it make a
  // wrong index visible.
  data.write("resources/late.json", R"({"type": "AnimationClip", "duration": 1,
      "tracks": [{"property": "LocalPosition", "keys": [[0, [0, 0, 0]]]},
                 {"property": "LocalPosition", "keys": [[0, [0, 0, 0]]]},
                 {"property": "LocalPosition", "keys": [[0, [0, 0, 0]], [0.2, [0, 0, 0]], [0.4, [0, 0, 0]],
                                                        [0.8, [0, 0, 0]], [0.6, [0, 0, 0]]]}]})");
  data.write("resources/bent.json", R"({"type": "AnimationClip",
      "tracks": [{"property": "LocalPosition", "keys": [[0, [0, 0, 0]], [0.5, [0, 1]], [1, [0, 0, 0]]]}]})");
  data.write("resources/deaf.json", R"({"type": "AnimationClip", "events": [{"time": 0.1, "cal": "Wave"}]})");
  // All parts in expected must occur in one message. Faults in the scene are located from
  // Animator.states downwards, while faults inside a clip are located from the clip's own file.
  struct Case {
    const char* states;
    std::vector<std::string> expected;
    const char* absent = nullptr;  // not in the message
  };
  const Case cases[] = {
      {R"({"Idle": "resources/still.json", "Shoot": "resources/none.json"})",
       {"Animator.states.Shoot: cannot open \"resources/none.json\""}},
      {R"({"Idle": {"parameter": "Mood"}})", {"Animator.states.Idle.clip: missing required reference"}},
      {R"({"Idle": {"clip": "resources/still.json", "variant": []}})",
       {"Animator.states.Idle.variant: unknown field \"variant\"", "did you mean \"variants\""}},
      {R"({"Idle": {"clip": "resources/still.json", "variants": [{"value": 1, "clip": "resources/still.json"},
                                                                 {"value": "two", "clip": "resources/still.json"}]}})",
       {"Animator.states.Idle.variants[1].value: expected a whole number, got \"two\""}},
      {R"(["resources/still.json"])", {"Animator.states: expected an object {\"name\": value, ...}"}},
      {R"({"Idle": 3})", {"Animator.states.Idle: expected a data asset file, got 3"}},
      {R"({"Late": "resources/late.json"})",
       {"resources/late.json: AnimationClip.tracks[2].keys[4]: ", "comes before the key ahead of it"}},
      {R"({"Bent": "resources/bent.json"})",
       {"resources/bent.json: AnimationClip.tracks[0].keys[1].value: expected [x, y, z], got [0,1]"},
       // The keys after the broken one were never read: their order is not judged.
       "comes before"},
      {R"({"Deaf": "resources/deaf.json"})",
       {"resources/deaf.json: AnimationClip.events[0].cal: unknown field \"cal\"", "did you mean \"call\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.states);
    // The cases share still.json, so the library is emptied to make each one load from disk and
    // not depend on the case before it.
    engine::DataLibrary::instance().clear();
    // A scene that loads without a fault gives an empty message, which then fails the search for
    // the expected parts.
    const std::string message = fault(c.states);
    for (const std::string& part : c.expected)
      EXPECT_NE(message.find(part), std::string::npos) << "wanted: " << part << "\ngot:    " << message;
    if (c.absent) {
      EXPECT_EQ(message.find(c.absent), std::string::npos) << message;
    }
  }
}

}  // namespace
