/*
 * Checks how templates are copied into scenes, both while a scene loads and when code instantiates
 * one later. The main concern is where a path starts: one written in a template is resolved inside
 * the copy, while one written in a scene is resolved from the scene's roots. The tests also cover
 * overrides, templates nested in templates, typed template references, required fields and the
 * message for a path that leads out of its template.
 */
#include "engine/data/ObjectExpander.h"

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataError.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/SceneLoader.h"

namespace {

using datatest::Kinds;
using datatest::Pointer;
using datatest::Target;

// A tank whose own component points into its own turret: every copy must point at its own.
const char* kTank = R"({
  "name": "Tank",
  "components": [{"type": "TestPointer", "target": "Turret#TestTarget", "object": "."}],
  "children": [{"name": "Turret", "transform": {"position": [0, 1, 0]},
                "components": [{"type": "TestTarget"}, {"type": "TestKinds", "count": 1, "label": "base",
                                                        "target": "Turret"}]}]
})";

class ObjectExpanderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datatest::registerTestComponents();
    data.write("templates/tank.json", kTank);
  }
  void TearDown() override { engine::DataLibrary::instance().clear(); }

  datatest::TempData data;
};

TEST_F(ObjectExpanderTest, TemplateCopiesTakeOverridesAndPointAtTheirOwnObjects) {
  // The override keys take three forms: "Turret#TestKinds" is a component on a child,
  // "#TestPointer" a component on the copy's root, and "Turret" the child object itself. Members
  // next to "overrides", such as "components" and "children", add to what the template already
  // has.
  data.write("scenes/s.json", datatest::sceneWith(R"(
    {"template": "templates/tank.json", "name": "A"},
    {"template": "templates/tank.json", "name": "B", "transform": {"position": [5, 0, 0]},
     "overrides": {"Turret#TestKinds": {"count": 5},
                   "#TestPointer": {"object": "A/Turret"},
                   "Turret": {"active": false, "transform": {"position": [0, 2, 0]}}},
     "components": [{"type": "TestKinds", "target": "B/Turret"}],
     "children": [{"name": "Flag"}]})"));
  auto scene = engine::SceneLoader(data.dir()).load("scenes/s.json");
  engine::GameObject* a = scene->find("A");
  engine::GameObject* b = scene->find("B");
  ASSERT_TRUE(a && b);
  Target* aTurret = scene->find("A/Turret")->getComponent<Target>();
  Target* bTurret = scene->find("B/Turret")->getComponent<Target>();
  // If both copies shared one turret, the pointer checks below would prove nothing.
  ASSERT_NE(aTurret, bTurret);

  EXPECT_EQ(a->getComponent<Pointer>()->target.get(), aTurret);
  EXPECT_EQ(b->getComponent<Pointer>()->target.get(), bTurret);
  // In a template, "." is the root of the copy.
  EXPECT_EQ(a->getComponent<Pointer>()->object.get(), a);
  // Written in the scene, so the path starts at the scene's roots.
  EXPECT_EQ(b->getComponent<Pointer>()->object.get(), scene->find("A/Turret"));

  Kinds* aKinds = scene->find("A/Turret")->getComponent<Kinds>();
  Kinds* bKinds = scene->find("B/Turret")->getComponent<Kinds>();
  EXPECT_EQ(aKinds->count, 1);
  EXPECT_EQ(bKinds->count, 5);
  EXPECT_EQ(bKinds->label, "base");  // not overridden, kept from the template
  // Overriding count must not disturb the other fields: "Turret" was written in the template and
  // still leads to this copy's turret.
  EXPECT_EQ(bKinds->target.get(), bTurret);
  EXPECT_TRUE(scene->find("A/Turret")->activeSelf());
  EXPECT_FALSE(scene->find("B/Turret")->activeSelf());
  // The override replaces the template's (0, 1, 0). The position is local to B, so B standing at x
  // = 5 does not show in it.
  EXPECT_EQ(scene->find("B/Turret")->transform().localPosition(), glm::vec3(0, 2, 0));
  EXPECT_EQ(b->transform().localPosition(), glm::vec3(5, 0, 0));

  // This component was added by the scene, so it needs the full path "B/Turret" where the template
  // says just "Turret".
  EXPECT_EQ(b->getComponent<Kinds>()->target.get(), bTurret);
  EXPECT_NE(scene->find("B/Flag"), nullptr);
}

// Three files each supply paths here. "Second/Turret" starts at each platoon, the tank's
// "Turret#TestTarget" at each tank, and the override's "First/Turret" at the platoon again,
// because platoon.json is where it is written, although it is applied to a tank.
TEST_F(ObjectExpanderTest, NestedTemplatesResolveEachFilesPathsFromItsOwnRoot) {
  data.write("templates/platoon.json", R"({
    "name": "Platoon",
    "components": [{"type": "TestPointer", "target": "Second/Turret"}],
    "children": [{"template": "templates/tank.json", "name": "First"},
                 {"template": "templates/tank.json", "name": "Second",
                  "overrides": {"#TestPointer": {"object": "First/Turret"}}}]
  })");
  data.write("scenes/s.json",
             datatest::sceneWith(
                 R"({"name": "Level", "children": [{"template": "templates/platoon.json", "name": "P1"},
                                                                    {"template": "templates/platoon.json", "name": "P2"}]})"));
  auto scene = engine::SceneLoader(data.dir()).load("scenes/s.json");
  // Two platoons are needed to show that a path does not simply find the first match in the scene.
  for (const std::string p : {"Level/P1", "Level/P2"}) {
    engine::GameObject* platoon = scene->find(p);
    ASSERT_NE(platoon, nullptr) << p;
    EXPECT_EQ(platoon->getComponent<Pointer>()->target.get(),
              scene->find(p + "/Second/Turret")->getComponent<Target>())
        << p;
    engine::GameObject* second = scene->find(p + "/Second");
    EXPECT_EQ(second->getComponent<Pointer>()->target.get(),
              scene->find(p + "/Second/Turret")->getComponent<Target>())
        << p;
    // Without the override, the tank's own "." would have made this the Second tank itself.
    EXPECT_EQ(second->getComponent<Pointer>()->object.get(), scene->find(p + "/First/Turret")) << p;
  }
}

TEST_F(ObjectExpanderTest, InstantiatingATemplateReferenceAtRunTimeBuildsACopyWiredToItself) {
  data.write(
      "scenes/s.json",
      datatest::sceneWith(
          R"({"name": "Spawner", "components": [{"type": "TestKinds", "prefab": "templates/tank.json"}]})"));
  engine::Runtime rt;
  rt.setScene(engine::SceneLoader(data.dir()).load("scenes/s.json"));
  engine::Scene& scene = *rt.scene();
  Kinds* spawner = scene.find("Spawner")->getComponent<Kinds>();
  ASSERT_TRUE(spawner->prefab);

  // The parent decides where the copy goes: under the spawner its path is "Spawner/Tank", while
  // the second copy is given no parent. The name comes from the template.
  engine::GameObject& one = scene.instantiate(*spawner->prefab, &scene.find("Spawner")->transform());
  engine::GameObject& two = scene.instantiate(*spawner->prefab);
  EXPECT_EQ(one.path(), "Spawner/Tank");
  // The expected turret is searched for from the copy's own transform, so the check holds even
  // though both copies have the same name.
  EXPECT_EQ(one.getComponent<Pointer>()->target.get(),
            one.transform().find("Turret")->gameObject().getComponent<Target>());
  EXPECT_EQ(two.getComponent<Pointer>()->target.get(),
            two.transform().find("Turret")->gameObject().getComponent<Target>());
  EXPECT_EQ(two.getComponent<Pointer>()->object.get(), &two);
  // Ids grow in the order of creation, so the later copy has the larger one.
  EXPECT_GT(two.instanceId(), one.instanceId());
}

TEST_F(ObjectExpanderTest, ATypedTemplateGivesTheCopysComponent) {
  data.write("templates/heavy.json",
             R"({"name": "Heavy", "components": [{"type": "TestHeavyTarget", "armour": 4}]})");
  data.write(
      "scenes/s.json",
      datatest::sceneWith(
          R"({"name": "Spawner", "components": [{"type": "TestKinds", "spawn": "templates/heavy.json"}]})"));
  engine::Runtime rt;
  rt.setScene(engine::SceneLoader(data.dir()).load("scenes/s.json"));
  Kinds* spawner = rt.scene()->find("Spawner")->getComponent<Kinds>();
  // The result is the copy's component, not its object. The field asks for Target and the template
  // holds a TestHeavyTarget, which is accepted through its registered base.
  Target* made = spawner->spawn.instantiate(*rt.scene());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(static_cast<datatest::HeavyTarget*>(made)->armour, 4);
  // A reference that was never set gives null and does not throw.
  EXPECT_EQ(Kinds().spawn.instantiate(*rt.scene()), nullptr);
}

TEST_F(ObjectExpanderTest, RequiredFieldsOfATemplateMayBeFilledByEachCopy) {
  // The required "target" is left out on purpose. That is no error in the template itself; it
  // counts once a copy is made and its overrides are applied.
  data.write("templates/aim.json", R"({"name": "Aim", "components": [{"type": "TestPointer"}]})");
  data.write("scenes/s.json", datatest::sceneWith(R"({"name": "Goal", "components": [{"type": "TestTarget"}]},
      {"template": "templates/aim.json", "overrides": {"#TestPointer": {"target": "Goal"}}})"));
  auto scene = engine::SceneLoader(data.dir()).load("scenes/s.json");
  // The scene entry gives no name, so the copy is found under the template's name, "Aim".
  EXPECT_EQ(scene->find("Aim")->getComponent<Pointer>()->target.get(),
            scene->find("Goal")->getComponent<Target>());

  // Without the override, the copy is missing it.
  data.write("scenes/bare.json", datatest::sceneWith(R"({"template": "templates/aim.json"})"));
  EXPECT_THROW(engine::SceneLoader(data.dir()).load("scenes/bare.json"), engine::DataError);
}

TEST_F(ObjectExpanderTest, ATemplatePathCannotReachOutsideItsCopy) {
  data.write("templates/lost.json",
             R"({"name": "Lost", "components": [{"type": "TestKinds", "object": "Spawner"}]})");
  engine::IssueList issues;
  std::vector<std::string> expanding;
  // Asking the library directly collects the problems in the list, where they can be read one by
  // one, and no scene has to be loaded.
  engine::DataLibrary::instance().objectTemplate(data.dir(), "templates/lost.json", issues, expanding);
  ASSERT_EQ(issues.size(), 1u);
  // The text leads from the file to the object and then to the component's field, so a content
  // author can find the place.
  EXPECT_EQ(
      issues.issues()[0].text(),
      "templates/lost.json: Lost: TestKinds.object: no object \"Spawner\" inside the template (paths in a "
      "template start below its root)");
}

}  // namespace
