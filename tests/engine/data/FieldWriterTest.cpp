/*
 * Checks that components and objects can be dumped to JSON and that the dump is itself valid
 * content. A scene is loaded from a fixed set of fields, dumped, compared with those fields, then
 * loaded again from the dump and dumped a second time, which must give the same result. A separate
 * test builds a scene in code to check the object tree and components without registration.
 */
#include "engine/data/FieldWriter.h"

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/SceneLoader.h"

namespace {

using datatest::Kinds;
using Json = engine::FieldWriter::Json;

class FieldWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datatest::registerTestComponents();
    data.write("resources/shell.json", R"({"type": "TestShell", "radius": 3})");
    data.write("templates/bullet.json", R"({"name": "Bullet"})");
  }
  void TearDown() override { engine::DataLibrary::instance().clear(); }

  datatest::TempData data;
};

// Each value is spelt as the writer gives it back: colours with alpha, component references with
// "#" and the type, masks as layer numbers, records with all their fields. A shorter spelling such
// as "Root/A" for target would load equally well but fail the comparison with the dump.
const char* kFields = R"("flag": true, "count": 7, "speed": 2.5, "label": "Fire", "size": [1.0, 2.0],
    "offset": [1.0, 2.0, 3.0], "turn": [10.0, 20.0, 30.0], "tint": [1.0, 0.5, 0.25, 1.0], "mode": "Impulse",
    "modes": ["Impulse", "Force"], "mask": [0, 8], "points": [[0.0, 0.0, 0.0], [1.0, 1.0, 1.0]], "names": ["a"],
    "object": "Root/A", "target": "Root/A#TestTarget", "place": "Root/A#Transform", "targets": ["Root/A#TestTarget"],
    "shell": "resources/shell.json", "shells": ["resources/shell.json"], "prefab": "templates/bullet.json",
    "sprite": "ui/shell", "material": "green", "mesh": "tank",
    "onClick": [{"target": "Root#TestKinds", "operation": "Set", "arg": 4}, {"target": "Root/A", "setActive": false}],
    "route": {"label": "r", "mode": "Impulse", "steps": [[0.5, [1.0, 2.0, 3.0]]], "goal": "Root/A#TestTarget"},
    "routes": [{"label": "", "mode": "Force", "steps": [], "goal": null}],
    "routeByName": {"north": {"label": "up", "mode": "Force", "steps": [[2.0, [0.0, 1.0, 0.0]]], "goal": null}},
    "scores": {"zeta": 3, "alpha": 1})";

TEST_F(FieldWriterTest, TheDumpReadsBackAsTheSameData) {
  const std::string scene = R"({"name": "Root", "components": [{"type": "TestKinds", )" +
                            std::string(kFields) +
                            R"(}], "children": [{"name": "A", "components": [{"type": "TestTarget"}]}]})";
  data.write("scenes/s.json", datatest::sceneWith(scene));
  auto first = engine::SceneLoader(data.dir()).load("scenes/s.json");
  const Json dumped = engine::FieldWriter::component(*first->find("Root")->getComponent<Kinds>());

  const Json given = Json::parse("{" + std::string(kFields) + "}");
  // The loop covers only the keys given, so dumped fields that kFields leaves out, such as "exact"
  // and "hex", are compared only between the two dumps further down.
  for (const auto& [key, value] : given.items()) {
    if (key == "turn") continue;  // rotations come back as Euler angles, compared below
    EXPECT_EQ(dumped[key], value) << key;
  }
  // The angles pass through a quaternion on the way, so they return with small rounding
  // differences.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(dumped["turn"][i].get<float>(), given["turn"][i].get<float>(), 1e-3);
  EXPECT_EQ(dumped["type"], "TestKinds");

  // And the dump loads as content again.
  Json component = dumped;
  // The child A has to be written again, because a component's dump holds paths such as
  // "Root/A#TestTarget" but not the objects they lead to.
  data.write(
      "scenes/again.json",
      datatest::sceneWith(R"({"name": "Root", "components": [)" + component.dump() +
                          R"(], "children": [{"name": "A", "components": [{"type": "TestTarget"}]}]})"));
  auto second = engine::SceneLoader(data.dir()).load("scenes/again.json");
  Json again = engine::FieldWriter::component(*second->find("Root")->getComponent<Kinds>());
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(again["turn"][i].get<float>(), dumped["turn"][i].get<float>(), 1e-3);
  // The angles were just compared with a tolerance; copying them over lets the exact comparison
  // below cover the rest of the dump.
  again["turn"] = dumped["turn"];
  EXPECT_EQ(again, dumped);
}

TEST_F(FieldWriterTest, ObjectsDumpTheirTreeAndUnregisteredComponentsByName) {
  // A local struct that is not registered, so the writer knows no fields for it.
  struct Loose : engine::Component {};
  engine::Scene scene;
  engine::GameObject& root = scene.createObject("Root");
  root.setLayer(4);
  root.addComponent<Loose>();
  scene.createObject("Child", &root.transform()).setActive(false);
  const Json dumped = engine::FieldWriter::object(root);
  EXPECT_EQ(dumped["name"], "Root");
  EXPECT_EQ(dumped["layer"], 4);
  // The root has a transform as well, but it is not counted among the "components".
  ASSERT_EQ(dumped["components"].size(), 1u);
  EXPECT_EQ(dumped["components"][0].size(), 1u);  // only its type
  ASSERT_EQ(dumped["children"].size(), 1u);
  EXPECT_EQ(dumped["children"][0]["active"], false);
}

}  // namespace
