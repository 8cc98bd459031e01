/*
 * Checks how JSON values in scene files become C++ field values, by writing a scene to a temporary
 * folder, loading it with SceneLoader and inspecting the component that results. Most tests go
 * through one helper that places the given fields on a Root object with two target children, A and
 * B, so that references have something to resolve to. Bindings are checked by invoking them and
 * looking at what their operations left behind.
 */
#include "engine/data/FieldReader.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "DataTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/SceneLoader.h"

namespace {

using datatest::Kinds;
using datatest::Mode;
using datatest::Shell;
using datatest::Target;

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so this tolerance
// allows about half a degree. Both arguments must have unit length, since a longer one could pass
// the threshold while pointing elsewhere.
bool near(const glm::quat& a, const glm::quat& b) {
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

class FieldReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datatest::registerTestComponents();
    // Gives layer names their numbers, so a mask may say "Units" in place of 8.
    data.write("layers.json", R"({"Units": 8, "ExplosionArea": 7})");
    data.write("resources/shell.json", R"({"type": "TestShell", "radius": 3})");
    // The file's own "type" decides which struct is built, so this one yields a BigShell even when
    // a Shell* field refers to it.
    data.write("resources/big.json", R"({"type": "TestBigShell", "radius": 12, "extra": 2})");
    data.write("templates/bullet.json", R"({"name": "Bullet", "components": [{"type": "TestTarget"}]})");
  }
  // The library is one instance for the whole process, so whatever a test loaded is dropped here
  // before the next test writes files under the same relative names.
  void TearDown() override { engine::DataLibrary::instance().clear(); }

  // The argument is pasted after "type" inside the component's braces, so it must be a list of
  // members without outer braces or a trailing comma. The caller owns the returned scene, and
  // pointers found in it last only as long as it does.
  std::unique_ptr<engine::Scene> load(const std::string& kindsFields) {
    data.write("scenes/s.json", datatest::sceneWith(R"(
      {"name": "Root", "components": [{"type": "TestKinds", )" +
                                                    kindsFields + R"(}],
       "children": [{"name": "A", "components": [{"type": "TestTarget"}]},
                    {"name": "B", "components": [{"type": "TestTarget"}]}]})"));
    return engine::SceneLoader(data.dir()).load("scenes/s.json");
  }

  datatest::TempData data;
};

TEST_F(FieldReaderTest, EveryKindIsReadFromSceneData) {
  auto scene = load(R"(
      "flag": true, "count": 7, "speed": 2.5, "label": "Fire",
      "size": [1, 2], "offset": [1, 2, 3],
      "turn": [0, 90, 0], "exact": {"x": 0, "y": 0, "z": 1, "w": 1},
      "tint": [1, 0.5, 0.25], "hex": "#ff000080",
      "mode": "Impulse", "modes": ["Impulse", "Force"], "mask": [0, "Units", "ExplosionArea"],
      "points": [[0, 0, 0], [1, 1, 1]], "names": ["a", "b"],
      "object": "Root/A", "target": "Root/B#TestTarget", "place": "Root/A", "targets": ["Root/A", "Root/B"],
      "shell": "resources/shell.json", "shells": ["resources/shell.json", "resources/big.json"],
      "prefab": "templates/bullet.json", "sprite": "ui/shell", "material": "tank_green", "mesh": "meshes/tank.obj",
      "onClick": [{"target": "Root#TestKinds", "operation": "Set", "arg": 4},
                  {"target": "Root", "operation": "Say", "arg": "hi"},
                  {"target": "Root/A", "setActive": false}])");
  engine::GameObject* root = scene->find("Root");
  ASSERT_NE(root, nullptr);
  Kinds& k = *root->getComponent<Kinds>();
  Target* a = scene->find("Root/A")->getComponent<Target>();
  Target* b = scene->find("Root/B")->getComponent<Target>();

  EXPECT_TRUE(k.flag);
  EXPECT_EQ(k.count, 7);
  EXPECT_FLOAT_EQ(k.speed, 2.5f);
  EXPECT_EQ(k.label, "Fire");
  EXPECT_EQ(k.size, glm::vec2(1, 2));
  EXPECT_EQ(k.offset, glm::vec3(1, 2, 3));
  // Three numbers are Euler angles in degrees, so [0, 90, 0] is a quarter turn about y.
  EXPECT_TRUE(near(k.turn, engine::Transform::quatFromEuler({0, 90, 0})));
  // The object form gives the quaternion's own parts. Here w and z are both 1, which has length
  // √2, so the expected value is normalized first; it is a quarter turn about z.
  EXPECT_TRUE(near(k.exact, glm::normalize(glm::quat(1, 0, 0, 1))));
  // A colour of three numbers gets an alpha of 1.
  EXPECT_EQ(k.tint, engine::Color(1, 0.5f, 0.25f, 1));
  EXPECT_FLOAT_EQ(k.hex.r, 1.0f);
  EXPECT_FLOAT_EQ(k.hex.g, 0.0f);
  // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(k.hex.a, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(k.mode, Mode::Impulse);
  EXPECT_EQ(k.modes, (std::vector<Mode>{Mode::Impulse, Mode::Force}));
  // Numbers and layer names may be mixed in one list. Here 0 is taken as it stands, "Units"
  // becomes 8 and "ExplosionArea" becomes 7 through layers.json.
  EXPECT_EQ(k.mask, engine::LayerMask::only(0).with(8).with(7));
  EXPECT_EQ(k.points, (std::vector<glm::vec3>{{0, 0, 0}, {1, 1, 1}}));
  EXPECT_EQ(k.names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(k.object.get(), scene->find("Root/A"));
  EXPECT_EQ(k.target.get(), b);
  // A Transform is reached by the object's bare path, like other components.
  EXPECT_EQ(k.place.get(), &scene->find("Root/A")->transform());
  ASSERT_EQ(k.targets.size(), 2u);
  EXPECT_EQ(k.targets[0].get(), a);
  EXPECT_EQ(k.targets[1].get(), b);
  ASSERT_NE(k.shell, nullptr);
  EXPECT_FLOAT_EQ(k.shell->radius, 3.0f);
  ASSERT_EQ(k.shells.size(), 2u);
  EXPECT_EQ(k.shells[0], k.shell);  // one asset per file, shared
  EXPECT_FLOAT_EQ(k.shells[1]->radius, 12.0f);
  // The downcast is valid because resources/big.json has the type "TestBigShell".
  EXPECT_EQ(static_cast<datatest::BigShell*>(k.shells[1])->extra, 2);
  ASSERT_TRUE(k.prefab);
  EXPECT_EQ(k.prefab.path(), "templates/bullet.json");
  EXPECT_EQ(k.sprite.name, "ui/shell");
  EXPECT_EQ(k.material.name, "tank_green");
  EXPECT_EQ(k.mesh.name, "meshes/tank.obj");

  engine::Runtime rt;
  // Taken before the scene is moved into the runtime. Moving the unique_ptr changes the owner but
  // not the address of the scene or its components, so the pointer stays valid.
  Kinds* live = &k;
  rt.setScene(std::move(scene));
  // One call runs the three entries of the list: Set with 4, Say with "hi" on a target given
  // without a component name, and the deactivation of Root/A.
  live->onClick.invoke();
  EXPECT_EQ(live->number, 4);
  EXPECT_EQ(live->said, "hi");
  EXPECT_FALSE(rt.scene()->find("Root/A")->activeSelf());
}

TEST_F(FieldReaderTest, RecordsAndMapsReadEachEntryByNameInFileOrder) {
  auto scene = load(R"(
      "route": {"label": "r", "mode": "Impulse", "steps": [[0.5, [1, 2, 3]], {"at": [4, 5, 6], "time": 1}],
                "goal": "Root/B"},
      "routes": [{"goal": "Root/A#TestTarget"}, "west"],
      "routeByName": {"south": "down", "north": {"label": "up", "steps": [[2, [0, 1, 0]]]}},
      "scores": {"zeta": 3, "alpha": 1, "mid": 2})");
  Kinds& k = *scene->find("Root")->getComponent<Kinds>();
  Target* a = scene->find("Root/A")->getComponent<Target>();
  Target* b = scene->find("Root/B")->getComponent<Target>();

  EXPECT_EQ(k.route.label, "r");
  EXPECT_EQ(k.route.mode, Mode::Impulse);
  // The first step is written as a list and the second as an object with its members in the other
  // order; both must fill the same fields.
  ASSERT_EQ(k.route.steps.size(), 2u);
  EXPECT_FLOAT_EQ(k.route.steps[0].time, 0.5f);
  EXPECT_EQ(k.route.steps[0].at, glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(k.route.steps[1].time, 1.0f);
  EXPECT_EQ(k.route.steps[1].at, glm::vec3(4, 5, 6));
  EXPECT_EQ(k.route.goal.get(), b);

  ASSERT_EQ(k.routes.size(), 2u);
  EXPECT_EQ(k.routes[0].goal.get(), a);
  EXPECT_EQ(k.routes[0].label, "");
  EXPECT_EQ(k.routes[1].label, "west");  // the shorthand sets the label alone
  EXPECT_EQ(k.routes[1].mode, Mode::Force);
  // The shorthand leaves the goal unset, which the reference reports as false.
  EXPECT_FALSE(k.routes[1].goal);

  ASSERT_EQ(k.routeByName.size(), 2u);
  EXPECT_EQ(k.routeByName[0].first, "south");
  EXPECT_EQ(k.routeByName[0].second.label, "down");
  EXPECT_EQ(k.routeByName[1].first, "north");
  ASSERT_EQ(k.routeByName[1].second.steps.size(), 1u);
  EXPECT_EQ(k.routeByName[1].second.steps[0].at, glm::vec3(0, 1, 0));
  // The keys are chosen so that sorting would show: in alphabetical order "alpha" would come first
  // and "zeta" last.
  EXPECT_EQ(k.scores, (std::vector<std::pair<std::string, int>>{{"zeta", 3}, {"alpha", 1}, {"mid", 2}}));
}

TEST_F(FieldReaderTest, AListOfRecordsGivenAgainStartsFromFreshEntries) {
  // A template's routes overridden with fewer fields must not keep the template's values.
  data.write("templates/walker.json", R"({"name": "Walker", "components": [{"type": "TestKinds",
      "routes": [{"label": "old", "mode": "Impulse", "steps": [[1, [1, 1, 1]]]}], "scores": {"a": 1, "b": 2}}]})");
  data.write("scenes/s.json", datatest::sceneWith(R"({"template": "templates/walker.json", "name": "W",
      "overrides": {"#TestKinds": {"routes": [{"steps": []}], "scores": {"c": 3}}}})"));
  auto scene = engine::SceneLoader(data.dir()).load("scenes/s.json");
  Kinds& k = *scene->find("W")->getComponent<Kinds>();
  // The override replaces the whole list and does not merge into the template's entry, so "old",
  // Impulse and the one step are all gone. The scores behave alike: {"c": 3} leaves neither "a"
  // nor "b".
  ASSERT_EQ(k.routes.size(), 1u);
  EXPECT_EQ(k.routes[0].label, "");
  EXPECT_EQ(k.routes[0].mode, Mode::Force);
  EXPECT_TRUE(k.routes[0].steps.empty());
  EXPECT_EQ(k.scores, (std::vector<std::pair<std::string, int>>{{"c", 3}}));
}

// Null is accepted wherever a value refers to something, including a binding, and reads as no
// reference; fields not mentioned at all keep the initial values from the struct.
TEST_F(FieldReaderTest, AbsentFieldsKeepTheirDefaultsAndNullClearsReferences) {
  auto scene = load(R"("object": null, "target": null, "shell": null, "prefab": null, "onClick": null)");
  Kinds& k = *scene->find("Root")->getComponent<Kinds>();
  EXPECT_EQ(k.count, 0);
  EXPECT_EQ(k.label, "");
  EXPECT_EQ(k.mode, Mode::Force);
  EXPECT_FALSE(k.object);
  EXPECT_FALSE(k.target);
  EXPECT_EQ(k.shell, nullptr);
  EXPECT_FALSE(k.prefab);
  EXPECT_TRUE(k.onClick.empty());
}

TEST_F(FieldReaderTest, AnUntypedComponentPathTakesTheFirstComponentOfTheWantedClass) {
  // A single binding may be written as an object without a list around it. Its target names no
  // component, yet Hit has to be found on the object's Target.
  auto scene = load(R"("target": "Root/A", "onClick": {"target": "Root/B", "operation": "Hit"})");
  Kinds& k = *scene->find("Root")->getComponent<Kinds>();
  Target* a = scene->find("Root/A")->getComponent<Target>();
  Target* b = scene->find("Root/B")->getComponent<Target>();
  EXPECT_EQ(k.target.get(), a);
  k.onClick.invoke();
  EXPECT_EQ(b->hits, 1);
}

TEST_F(FieldReaderTest, BindingArgumentsTakeTheOperationsKindAndDefaultWhenLeftOut) {
  auto scene = load(R"("onClick": [{"target": "Root#TestKinds", "operation": "Scale", "arg": 2},
                                   {"target": "Root#TestKinds", "operation": "Toggle", "arg": true},
                                   {"target": "Root#TestKinds", "operation": "Set"},
                                   {"target": "Root#TestKinds", "operation": "Done"}])");
  Kinds& k = *scene->find("Root")->getComponent<Kinds>();
  // Set is bound without an argument and should pass 0. Starting from 9 makes that visible, since
  // number is 0 to begin with and would look the same if Set had not run.
  k.number = 9;
  k.onClick.invoke();
  // The argument is written as the integer 2 but arrives as a float, because the kind comes from
  // the operation's parameter.
  EXPECT_FLOAT_EQ(k.scale, 2.0f);
  EXPECT_TRUE(k.toggled);
  EXPECT_EQ(k.number, 0);
  EXPECT_EQ(k.done, 1);
}

}  // namespace
