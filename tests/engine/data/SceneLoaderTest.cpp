/*
 * Writes JSON files to a temporary folder, loads them as scenes and checks the outcome: either the
 * objects, ids, layers, bindings and indices, or the text of the DataError. Small helpers wrap
 * fragments of JSON in a complete scene, so each case shows just the part that matters. A fault is
 * told with the file, the object and the field it belongs to, and the large table compares parts
 * of such messages. Two tests go to the DataLibrary directly for layer names and the layer matrix.
 * That library is shared between tests and is cleared after each.
 */
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "DataTestSupport.h"
#include "engine/data/DataError.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/IssueList.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"

namespace {

using datatest::Kinds;
using datatest::Pointer;
using datatest::Target;

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { datatest::registerTestComponents(); }
  // Without this, what was read from one test's folder would still be held when the next test
  // starts.
  void TearDown() override { engine::DataLibrary::instance().clear(); }

  // GoogleTest makes a new fixture object for each test, so each starts with a folder of its own.
  datatest::TempData data;
};

// One row of the table: the files to write and what the resulting message must contain.
struct BadCase {
  // Printed when a check fails, which is the way to find the row, as one test runs them all.
  const char* name;
  // Keys are paths relative to the data folder, and values are the text of the files. Templates
  // and assets a scene refers to go in the same map.
  std::map<std::string, std::string> files;  // scenes/s.json is the one loaded
  // Each part must occur somewhere in the message; their order and the text between them are not
  // checked.
  std::vector<std::string> expected;         // parts of the message
};

// Shared by the three override rows. The object Turret with its TestTarget exists, so
// "Turet#TestTarget" fails on the object, "Turret#TestKinds" fails on the component, and
// "Turret#TestTarget" gets as far as the value.
const char* kTurretTemplate =
    R"({"name": "A", "children": [{"name": "Turret", "components": [{"type": "TestTarget"}]}]})";

// Makes a scene with one object, Root, which already has a TestTarget and a child named Child, so
// rows can refer to "Root#TestTarget" and "Root/Child". The arguments are pasted in as text:
// components follows a comma and must not be empty, while children follows the first child and has
// to start with a comma when given.
std::string rootWith(const std::string& components, const std::string& children = "") {
  return datatest::sceneWith(R"({"name": "Root", "components": [{"type": "TestTarget"}, )" + components +
                             R"(], "children": [{"name": "Child"})" + children + "]}");
}

const BadCase kBadCases[] = {
    {"unknown component type",
     {{"scenes/s.json", rootWith(R"({"type": "TestKindz"})")}},
     {"scenes/s.json: Root: TestKindz: ", "unknown component type \"TestKindz\"",
      "did you mean \"TestKinds\""}},
    {"unknown field",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "spead": 3})")}},
     {"scenes/s.json: Root: TestKinds.spead: ", "unknown field \"spead\" on TestKinds",
      "did you mean \"speed\""}},
    {"unknown bindable operation",
     {{"scenes/s.json",
       rootWith(R"({"type": "TestKinds", "onClick": {"target": "Root#TestTarget", "operation": "Hitt"}})")}},
     {"TestKinds.onClick: ", "unknown bindable operation \"Hitt\" on TestTarget", "did you mean \"Hit\""}},
    {"unknown operation on an untyped target",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "onClick": [{"target": "Root", "operation": "Hit"},
                                                                       {"target": "Root/Child", "operation": "Hit"}]})")}},
     {"TestKinds.onClick[1]: ", "no component on \"Root/Child\" offers it"}},
    {"operation argument of the wrong kind",
     {{"scenes/s.json",
       rootWith(
           R"({"type": "TestKinds", "onClick": {"target": "Root#TestKinds", "operation": "Set", "arg": "x"}})")}},
     {"TestKinds.onClick: ", "expected a whole number for \"Set\", got \"x\""}},
    {"argument to an operation that takes none",
     {{"scenes/s.json",
       rootWith(
           R"({"type": "TestKinds", "onClick": {"target": "Root#TestKinds", "operation": "Done", "arg": 1}})")}},
     {"\"Done\" takes no argument"}},
    {"binding with both operation and setActive",
     {{"scenes/s.json",
       rootWith(
           R"({"type": "TestKinds", "onClick": {"target": "Root", "operation": "Hit", "setActive": true}})")}},
     {"either \"operation\" or \"setActive\""}},
    {"wrong kind",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "count": "three"})")}},
     {"scenes/s.json: Root: TestKinds.count: expected a whole number, got \"three\""}},
    {"fraction for a whole number",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "count": 2.5})")}},
     {"TestKinds.count: expected a whole number, got 2.5"}},
    {"wrong kind inside a list",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "points": [[1, 2, 3], [1, 2]]})")}},
     {"TestKinds.points[1]: expected [x, y, z], got [1,2]"}},
    {"unknown field in a record",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "routes": [{"label": "a"}, {"lable": "b"}]})")}},
     {"TestKinds.routes[1].lable: unknown field \"lable\" in {\"label\", \"mode\", \"steps\", \"goal\"}",
      "did you mean \"label\""}},
    {"wrong kind deep in records",
     {{"scenes/s.json",
       rootWith(
           R"({"type": "TestKinds", "routes": [{"steps": []}, {"steps": [[0, [0, 0, 0]], {"time": 1, "at": [1, 2]}]}]})")}},
     {"TestKinds.routes[1].steps[1].at: expected [x, y, z], got [1,2]"}},
    {"record written as a list, too long",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "routes": [{"steps": [[0, [0, 0, 0], 5]]}]})")}},
     {"TestKinds.routes[0].steps[0]: expected {\"time\", \"at\"} or [time, at], got [0,[0,0,0],5]"}},
    {"record leaving a required field out",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "route": {"steps": [[0.5]]}})")}},
     {"TestKinds.route.steps[0].at: missing required value"}},
    {"record that takes no bare value",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "route": {"steps": [3]}})")}},
     {"TestKinds.route.steps[0]: expected {\"time\", \"at\"} or [time, at], got 3"}},
    {"unknown enum name in a record",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "route": {"mode": "Impuls"}})")}},
     {"TestKinds.route.mode: expected one of Force, Impulse"}},
    {"dangling reference in a record",
     {{"scenes/s.json",
       rootWith(R"({"type": "TestKinds", "routeByName": {"north": {"goal": "Root/Nowhere"}}})")}},
     {"TestKinds.routeByName.north.goal: no object at \"Root/Nowhere\""}},
    {"map entry of the wrong kind",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "scores": {"a": 1, "b": "two"}})")}},
     {"TestKinds.scores.b: expected a whole number, got \"two\""}},
    {"map written as a list",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "scores": [1, 2]})")}},
     {"TestKinds.scores: expected an object {\"name\": value, ...}, got [1,2]"}},
    {"unknown enum name",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "mode": "Impuls"})")}},
     {"TestKinds.mode: expected one of Force, Impulse, VelocityChange, got \"Impuls\"",
      "did you mean \"Impulse\""}},
    {"bad colour",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "tint": "#ff00zz"})")}},
     {"TestKinds.tint: expected a colour"}},
    {"unknown layer in a mask",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "mask": ["Unitz"]})")}},
     {"TestKinds.mask: unknown layer \"Unitz\""}},
    {"layer out of range",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "mask": [40]})")}},
     {"TestKinds.mask: layer 40 is outside 0..31"}},
    {"missing required reference",
     {{"scenes/s.json", rootWith(R"({"type": "TestPointer"})")}},
     {"scenes/s.json: Root: TestPointer.target: missing required reference"}},
    {"required reference given as null",
     {{"scenes/s.json", rootWith(R"({"type": "TestPointer", "target": null})")}},
     {"TestPointer.target: missing required reference"}},
    {"dangling object path",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "object": "Root/Nowhere"})")}},
     {"TestKinds.object: no object at \"Root/Nowhere\""}},
    {"component of the wrong class",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "target": "Root#TestKinds"})")}},
     {"TestKinds.target: \"Root#TestKinds\" is a TestKinds, not a TestTarget"}},
    {"object without the wanted component",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "target": "Root/Child"})")}},
     {"TestKinds.target: \"Root/Child\" has no TestTarget"}},
    {"unknown class in a component path",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "target": "Root#TestTarjet"})")}},
     {"unknown component type \"TestTarjet\" in \"Root#TestTarjet\""}},
    {"abstract class",
     {{"scenes/s.json", rootWith(R"({"type": "TestAbstract"})")}},
     {"Root: TestAbstract: ", "cannot be created from data"}},
    {"transform as a component",
     {{"scenes/s.json", rootWith(R"({"type": "Transform"})")}},
     {"Root: Transform: every object has its transform"}},
    {"data asset class as a component",
     {{"scenes/s.json", rootWith(R"({"type": "TestShell"})")}},
     {"\"TestShell\" is a data asset class, not a component"}},
    {"asset of the wrong class",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "big": "resources/t.json"})")},
      {"resources/t.json", R"({"type": "TestShell"})"}},
     {"TestKinds.big: \"resources/t.json\" is a TestShell, not a TestBigShell"}},
    {"template without the wanted class on its root",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "spawn": "templates/plain.json"})")},
      {"templates/plain.json", R"({"name": "Plain", "components": [{"type": "TestKinds"}]})"}},
     {"TestKinds.spawn: the root of \"templates/plain.json\" has no TestTarget"}},
    {"template reference leaving a required field empty",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "prefab": "templates/aim.json"})")},
      {"templates/aim.json",
       R"({"name": "Aim", "children": [{"name": "Sight", "components": [{"type": "TestPointer"}]}]})"}},
     {"TestKinds.prefab: \"templates/aim.json\" leaves the required TestPointer.target on Aim/Sight empty"}},
    {"missing asset file",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "shell": "resources/none.json"})")}},
     {"scenes/s.json: Root: TestKinds.shell: cannot open \"resources/none.json\""}},
    {"fault inside an asset is named by the asset's file",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "shell": "resources/t.json"})")},
      {"resources/t.json", R"({"type": "TestShell", "radiuss": 2})"}},
     {"resources/t.json: TestShell.radiuss: unknown field \"radiuss\" on TestShell"}},
    {"asset without a type",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "shell": "resources/t.json"})")},
      {"resources/t.json", R"({"radius": 2})"}},
     {"resources/t.json: type: a data asset is"}},
    {"asset naming scene objects",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "shell": "resources/t.json"})")},
      {"resources/t.json", R"({"type": "TestShell", "bullet": "templates/b.json"})"},
      {"templates/b.json", R"({"components": [{"type": "TestPointer", "target": "Nope"}]})"}},
     {"templates/b.json: b: TestPointer.target: no object \"Nope\" inside the template"}},
    {"template cycle",
     {{"scenes/s.json", datatest::sceneWith(R"({"template": "templates/a.json", "name": "A"})")},
      {"templates/a.json", R"({"name": "A", "children": [{"template": "templates/b.json"}]})"},
      {"templates/b.json",
       R"({"name": "B", "children": [{"template": "templates/a.json", "name": "Again"}]})"}},
     {"templates/b.json: B/Again: template: template cycle: templates/a.json -> templates/b.json -> "
      "templates/a.json"}},
    {"template that instantiates itself",
     {{"scenes/s.json", datatest::sceneWith(R"({"template": "templates/a.json"})")},
      {"templates/a.json", R"({"name": "A", "children": [{"template": "./templates/a.json"}]})"}},
     {"template cycle: templates/a.json -> templates/a.json"}},
    {"missing template file",
     {{"scenes/s.json", datatest::sceneWith(R"({"template": "templates/none.json", "name": "X"})")}},
     {"scenes/s.json: X: template: cannot open \"templates/none.json\""}},
    {"template path leaving the data folder",
     {{"scenes/s.json", datatest::sceneWith(R"({"template": "templates/../../secret.json", "name": "X"})")}},
     {"scenes/s.json: X: template: ", "leaves the data folder"}},
    {"absolute template path",
     {{"scenes/s.json", datatest::sceneWith(R"({"template": "/etc/passwd", "name": "X"})")}},
     {"scenes/s.json: X: template: ", "is absolute"}},
    {"asset path leaving the data folder",
     {{"scenes/s.json", rootWith(R"({"type": "TestKinds", "shell": "../outside.json"})")}},
     {"TestKinds.shell: ", "leaves the data folder"}},
    {"override of a missing object",
     {{"scenes/s.json",
       datatest::sceneWith(
           R"({"template": "templates/a.json", "overrides": {"Turet#TestTarget": {"hits": 1}}})")},
      {"templates/a.json", kTurretTemplate}},
     {"scenes/s.json: A: overrides.Turet#TestTarget: no object \"Turet\" in the template to override"}},
    {"override of a missing component",
     {{"scenes/s.json",
       datatest::sceneWith(
           R"({"template": "templates/a.json", "overrides": {"Turret#TestKinds": {"count": 1}}})")},
      {"templates/a.json", kTurretTemplate}},
     {"no TestKinds on \"Turret\" in the template"}},
    {"override with a field of the wrong kind is named by the scene",
     {{"scenes/s.json",
       datatest::sceneWith(
           R"({"template": "templates/a.json", "overrides": {"Turret#TestTarget": {"hits": "x"}}})")},
      {"templates/a.json", kTurretTemplate}},
     {"scenes/s.json: A/Turret: TestTarget.hits: expected a whole number"}},
    {"unknown object key",
     {{"scenes/s.json", datatest::sceneWith(R"({"name": "A", "chidren": []})")}},
     {"scenes/s.json: A: chidren: unknown key", "did you mean \"children\""}},
    {"unknown transform key",
     {{"scenes/s.json", datatest::sceneWith(R"({"name": "A", "transform": {"positon": [0, 0, 0]}})")}},
     {"scenes/s.json: A: transform.positon: unknown key"}},
    {"bad rotation",
     {{"scenes/s.json", datatest::sceneWith(R"({"name": "A", "transform": {"rotation": [0, 90]}})")}},
     {"A: transform.rotation: expected Euler degrees"}},
    {"unknown layer name on an object",
     {{"scenes/s.json", datatest::sceneWith(R"({"name": "A", "layer": "Waterr"})")}},
     {"A: layer: unknown layer \"Waterr\""}},
    {"name with a slash",
     {{"scenes/s.json", datatest::sceneWith(R"({"name": "A/B"})")}},
     {"name: expected a name without \"/\""}},
    {"unknown class in the execution order",
     {{"scenes/s.json", datatest::sceneWith(R"({"name": "A"})", R"("executionOrder": {"TestKindz": 5}, )")}},
     {"scenes/s.json: executionOrder.TestKindz: unknown component type"}},
    {"malformed JSON with line and column",
     {{"scenes/s.json", "{\n  \"objects\": [\n    {\"name\": \"A\",, }\n  ]\n}"}},
     {"scenes/s.json: malformed JSON at line 3, column 18"}},
    {"malformed template names the template file",
     {{"scenes/s.json", datatest::sceneWith(R"({"template": "templates/a.json"})")},
      {"templates/a.json", "{\"name\": \"A\"\n \"children\": []}"}},
     {"templates/a.json: malformed JSON at line 2"}},
    {"scene without objects", {{"scenes/s.json", R"({"name": "S"})"}}, {"scenes/s.json: a scene is"}},
};

// Loads each row and looks for its expected parts in the exception's text. The checks inside the
// loop are EXPECT and not ASSERT, so one failing row does not hide those after it.
TEST_F(SceneLoaderTest, BadContentFailsWithAMessageNamingFileObjectAndField) {
  for (const BadCase& c : kBadCases) {
    datatest::TempData dir;
    // Provides one named layer, so the rows with "Unitz" and "Waterr" fail against a layer file
    // that exists.
    dir.write("layers.json", R"({"Units": 8})");
    for (const auto& [rel, text] : c.files) dir.write(rel, text);
    // Lives outside the try block, so it is still empty afterwards if nothing was thrown. That is
    // how a row that loads without a fault is noticed.
    std::string message;
    try {
      engine::SceneLoader(dir.dir()).load("scenes/s.json");
    } catch (const engine::DataError& e) {
      message = e.what();
    }
    EXPECT_FALSE(message.empty()) << c.name << ": loaded without a fault";
    for (const std::string& part : c.expected)
      EXPECT_NE(message.find(part), std::string::npos)
          << c.name << "\n  wanted: " << part << "\n  got:    " << message;
  }
}

TEST_F(SceneLoaderTest, EveryFaultIsReportedNotJustTheFirst) {
  // Four faults are planted: two fields of the wrong kind, an unknown class on the same object,
  // and a missing required reference on a second child.
  data.write("scenes/s.json",
             rootWith(R"({"type": "TestKinds", "count": "x", "speed": "y"}, {"type": "Nope"})",
                      R"(, {"name": "Other", "components": [{"type": "TestPointer"}]})"));
  try {
    engine::SceneLoader(data.dir()).load("scenes/s.json");
    FAIL() << "loaded";
  } catch (const engine::DataError& e) {
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(e.issues().size(), 4u) << e.what();
    // The unknown class comes first although it is written after TestKinds, so classes are checked
    // before the field values of the object are read.
    EXPECT_EQ(e.issues()[0].field, "Nope");
    EXPECT_EQ(e.issues()[1].field, "TestKinds.count");
    EXPECT_EQ(e.issues()[2].field, "TestKinds.speed");
    // The object is given by its path from the top of the scene, not by its bare name.
    EXPECT_EQ(e.issues()[3].object, "Root/Other");
  }
}

// Lists each object followed by its components, in the order forEachObject visits them. Component
// entries have "#" and the typeid name, whose spelling depends on the compiler; compare them with
// another list from the same program, not with fixed text.
std::vector<std::pair<std::string, int>> ids(const engine::Scene& scene) {
  std::vector<std::pair<std::string, int>> out;
  scene.forEachObject([&](engine::GameObject& o) {
    out.emplace_back(o.path(), o.instanceId());
    for (const auto& c : o.components())
      out.emplace_back(o.path() + "#" + typeid(*c).name(), c->instanceId());
  });
  return out;
}

TEST_F(SceneLoaderTest, InstanceIdsFollowLoadOrderAndAreTheSameOnEveryLoad) {
  data.write("templates/unit.json", R"({"name": "Unit", "components": [{"type": "TestTarget"}],
                                       "children": [{"name": "Visual"}]})");
  data.write("scenes/s.json", datatest::sceneWith(R"(
      {"name": "Level", "children": [{"template": "templates/unit.json", "name": "U1"},
                                     {"template": "templates/unit.json", "name": "U2"}]},
      {"name": "Hud", "components": [{"type": "TestKinds"}]})"));
  auto first = engine::SceneLoader(data.dir()).load("scenes/s.json");
  // Loaded while the first scene still exists. Equal ids therefore show that numbering starts
  // afresh for each scene and isn't a running count across scenes.
  auto second = engine::SceneLoader(data.dir()).load("scenes/s.json");
  EXPECT_EQ(ids(*first), ids(*second));

  // Depth first in file order: an object, its components, then its children.
  const auto order = ids(*first);
  // Starts at 1 because each entry is compared with the one before it.
  for (std::size_t i = 1; i < order.size(); ++i) {
    // Entries with "#" are components and are not checked themselves, but they do serve as the
    // entry before. So U1's child Visual must have a higher id than the component listed just
    // ahead of it.
    if (order[i].first.find('#') == std::string::npos) {
      EXPECT_GT(order[i].second, order[i - 1].second) << order[i].first;
    }
  }
  EXPECT_LT(first->find("Level/U1")->instanceId(), first->find("Level/U2")->instanceId());
  // The last object under Level comes before Hud, so a whole subtree is numbered before the next
  // object at the top.
  EXPECT_LT(first->find("Level/U2/Visual")->instanceId(), first->find("Hud")->instanceId());
}

TEST_F(SceneLoaderTest, ObjectsTakeNameActiveLayerAndTransform) {
  data.write("layers.json", R"({"Units": 8})");
  data.write("scenes/s.json", datatest::sceneWith(R"(
      {"name": "A", "active": false, "layer": "Units",
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
       "children": [{"name": "B", "layer": 3, "transform": {"position": [0, 0, 1]}}]})"));
  auto scene = engine::SceneLoader(data.dir()).load("scenes/s.json");
  // A is inactive, so this also shows that find reaches inactive objects and their children.
  engine::GameObject* a = scene->find("A");
  engine::GameObject* b = scene->find("A/B");
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->activeSelf());
  // The name "Units" is turned into 8 through layers.json, while B gives its layer directly as a
  // number.
  EXPECT_EQ(a->layer(), 8);
  EXPECT_EQ(b->layer(), 3);
  EXPECT_EQ(a->transform().localPosition(), glm::vec3(1, 2, 3));
  // A single number for the scale applies to all three axes.
  EXPECT_EQ(a->transform().localScale(), glm::vec3(2));
  // B sits at (0, 0, 1) within A. Scaling by 2 gives (0, 0, 2), the turn of 90 degrees makes that
  // (2, 0, 0), and A's position (1, 2, 3) added to it gives (3, 2, 3). The turn is computed in
  // floating point, so the comparison has a tolerance.
  const glm::vec3 bWorld = b->transform().position();
  EXPECT_NEAR(bWorld.x, 3.0f, 1e-4);  // +Z turned 90° about Y is +X, scaled by 2
  EXPECT_NEAR(bWorld.y, 2.0f, 1e-4);
  EXPECT_NEAR(bWorld.z, 3.0f, 1e-4);
}

TEST_F(SceneLoaderTest, TheLayerMatrixOfTheDataIsWhereEveryPhysicsWorldStarts) {
  data.write("layers.json", R"({"Area": 7, "Units": 8, "Shell": 10, "Cover": 11,
      "meets": {"Area": ["Shell"], "Units": ["Default", "Shell"], "Cover": ["Default", "Shell", "Units"]}})");
  engine::IssueList issues;
  // Must come before the scene creates its PhysicsWorld, which takes the default matrix as its
  // starting point.
  engine::setDefaultLayerMatrix(engine::DataLibrary::instance().layerMatrix(data.dir(), issues));
  EXPECT_TRUE(issues.empty());
  engine::Scene scene;
  const engine::PhysicsWorld& world = scene.system<engine::PhysicsWorld>();
  struct Pair {
    int a, b;
    bool meet;
  };
  // Two layers meet when each side allows the other, and a layer without an entry under "meets"
  // allows all. So 7 and 10 meet because Area lists Shell and Shell has no entry. Layers 8 and 11
  // don't: Cover lists Units, but Units doesn't list Cover. A layer with an entry has to list
  // itself to meet its own kind, which is why 8 with 8 is false and 10 with 10 is true.
  const Pair pairs[] = {
      {7, 10, true},  {10, 7, true},   {7, 0, false},  {7, 7, false}, {7, 8, false},
      {8, 10, true},  {8, 0, true},    {8, 8, false},  {8, 9, false}, {8, 11, false},
      {11, 8, false}, {11, 11, false}, {10, 10, true}, {0, 3, true},  {9, 0, true},
  };
  for (const Pair& p : pairs) EXPECT_EQ(world.layersCollide(p.a, p.b), p.meet) << p.a << " x " << p.b;
  // The default matrix outlives this test, so it is set to one where all layers meet, or later
  // worlds would start with the rules above.
  engine::LayerMatrix all;
  // Each row is a 32-bit mask with one bit for each layer from 0 to 31, all set here.
  all.fill(0xFFFFFFFFu);
  engine::setDefaultLayerMatrix(all);
}

TEST_F(SceneLoaderTest, ABadLayerMatrixIsToldWithItsField) {
  // Each pair holds the text of layers.json and the start of the expected message. The last case
  // shows that "meets" takes names alone: 7 is refused there even though A has that number, while
  // a mask field does accept numbers.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"meets": []})", "layers.json: meets: expected {"},
      {R"({"A": 7, "meets": {"A": "Shell"}})", "layers.json: meets.A: expected a list of layer names"},
      {R"({"A": 7, "meets": {"A": ["Shel"]}})", "layers.json: meets.A: unknown layer 'Shel'"},
      {R"({"A": 7, "meets": {"B": []}})", "layers.json: meets.B: unknown layer 'B'"},
      {R"({"A": 7, "meets": {"A": [7]}})", "layers.json: meets.A: expected a layer name, got 7"},
  };
  for (const auto& [layers, expected] : cases) {
    datatest::TempData dir;
    dir.write("layers.json", layers);
    engine::IssueList issues;
    // Asking for the names is enough to have the "meets" section checked as well. Faults are
    // collected in the list and not thrown.
    engine::DataLibrary::instance().layerNames(dir.dir(), issues);
    // Fatal, since front() on an empty list is undefined.
    ASSERT_FALSE(issues.empty()) << layers;
    const std::string message = issues.issues().front().text();
    EXPECT_NE(message.find(expected), std::string::npos) << layers << "\n  got: " << message;
  }
}

TEST_F(SceneLoaderTest, ExecutionOrderTableOrdersCreationCallbacks) {
  data.write("scenes/s.json",
             datatest::sceneWith(R"({"name": "K", "components": [{"type": "TestKinds"}]},
                                                     {"name": "T", "components": [{"type": "TestTarget"}]})",
                                 R"("executionOrder": {"TestTarget": -50, "TestKinds": 20}, )"));
  auto scene = engine::SceneLoader(data.dir()).load("scenes/s.json");
  // Data names the classes by their registered names, while the scene is asked by C++ type. The
  // values come back as written, negative ones included.
  EXPECT_EQ(scene->executionOrder(typeid(Target)), -50);
  EXPECT_EQ(scene->executionOrder(typeid(Kinds)), 20);
}

TEST_F(SceneLoaderTest, EngineComponentsBindToEachOtherByPath) {
  data.write("scenes/s.json", datatest::sceneWith(R"(
      {"name": "GameManager", "components": [{"type": "TestKinds"}]},
      {"name": "Canvas", "children": [{"name": "PlayScreen", "children": [
        {"name": "ShootButton", "components": [{"type": "Button",
           "onClick": [{"target": "GameManager#TestKinds", "operation": "Done"},
                       {"target": "Canvas/PlayScreen/ShootButton#Button", "operation": "SetInteractable", "arg": false}]}]}]}]})"));
  // The second call targets the button that holds it, by its full path from the top of the scene,
  // so a component can be bound to itself while it is being loaded.
  auto scene = engine::SceneLoader(data.dir()).load("scenes/s.json");
  auto* button = scene->find("Canvas/PlayScreen/ShootButton")->getComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  // Runs the binding directly, without any pointer input or frame. Both calls must have happened:
  // the first raises done to 1, the second passes false to the button.
  button->clickBinding().invoke();
  EXPECT_EQ(scene->find("GameManager")->getComponent<Kinds>()->done, 1);
  EXPECT_FALSE(button->interactable());
}

TEST_F(SceneLoaderTest, BuildIndicesAndNamesComeFromTheSceneList) {
  data.write("scenes/list.json", R"({"scenes": ["scenes/start.json", "scenes/game.json"]})");
  // Has neither objects nor a name, so the scene is called "start" after its file; game.json gives
  // "Game", which is used instead of the file's name.
  data.write("scenes/start.json", datatest::sceneWith(""));
  data.write("scenes/game.json", datatest::sceneWith("", R"("name": "Game", )"));
  engine::SceneLoader loader(data.dir());
  auto game = loader.load(1);
  EXPECT_EQ(game->name(), "Game");
  EXPECT_EQ(game->buildIndex(), 1);
  EXPECT_EQ(loader.load("scenes/start.json")->name(), "start");
  // Loading by path still finds the build index, by looking the path up in the scene list.
  EXPECT_EQ(loader.load("scenes/start.json")->buildIndex(), 0);
  EXPECT_EQ(loader.resolve("game"), "scenes/game.json");
  // With two scenes listed, 0 and 1 are valid, and 2 is the first index past the end. The loader
  // answers it with an exception.
  EXPECT_THROW(loader.load(2), engine::DataError);
}

}  // namespace
