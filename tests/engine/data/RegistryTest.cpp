/*
 * Checks the tables that let data name C++ classes, their fields and their operations at run time.
 * A ClassInfo is found by name or by typeid, its fields carry a FieldType that works on raw
 * memory, and the pointer from self() is the base those fields are addressed from. The tests go
 * from looking types up, through writing values by way of the table, to calling operations and
 * bindings on live components. Lookups go through static functions with no registry object to pass
 * around, so the test classes must be registered before anything is looked up.
 */
#include "engine/data/Registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "engine/core/Scene.h"

namespace {

using datatest::HeavyTarget;
using datatest::Kinds;
using datatest::Mode;
using datatest::Shell;
using datatest::Target;
using K = engine::FieldKind;

class RegistryTest : public ::testing::Test {
 protected:
  // Runs before each test in the same process, so registering the same classes again has to be
  // harmless; OneNameNamesOneClass checks that rule.
  void SetUp() override { datatest::registerTestComponents(); }

  // Looks up a field's description without an object, so the pointer handed to findField can stay
  // null; the result must not be used to address a member from it. A missing name throws, which
  // gives the test a readable message instead of a null dereference.
  static const engine::Field& field(const engine::ClassInfo& info, const std::string& name) {
    void* self = nullptr;
    const engine::Field* f = engine::Registry::findField(info, name, self);
    if (!f) throw std::logic_error("no field " + name);
    return *f;
  }
};

TEST_F(RegistryTest, KindsFollowTheMemberTypes) {
  const engine::ClassInfo* info = engine::Registry::find("TestKinds");
  ASSERT_NE(info, nullptr);
  const std::vector<std::pair<std::string, K>> expected = {
      {"flag", K::Bool},           {"count", K::Int},          {"speed", K::Float},
      {"label", K::String},        {"size", K::Vec2},          {"offset", K::Vec3},
      {"turn", K::Rotation},       {"tint", K::Colour},        {"mode", K::Enum},
      {"modes", K::List},          {"mask", K::LayerMask},     {"object", K::ObjectRef},
      {"target", K::ComponentRef}, {"place", K::ComponentRef}, {"shell", K::AssetRef},
      {"prefab", K::TemplateRef},  {"sprite", K::SpriteRef},   {"material", K::MaterialRef},
      {"mesh", K::MeshRef},        {"onClick", K::Binding},    {"route", K::Record},
      {"routes", K::List},         {"routeByName", K::Map},    {"scores", K::Map}};
  for (const auto& [name, kind] : expected) EXPECT_EQ(field(*info, name).type->kind, kind) << name;

  const engine::FieldType& modes = *field(*info, "modes").type;
  EXPECT_EQ(modes.element->kind, K::Enum);
  // Enum values are kept as pairs of name and number, in order, so index 1 holds Impulse with the
  // value 1.
  EXPECT_EQ(modes.element->enumValues[1], (std::pair<std::string, long long>{"Impulse", 1}));
  EXPECT_EQ(field(*info, "points").type->element->kind, K::Vec3);
  EXPECT_EQ(field(*info, "route").type->target, typeid(datatest::Route));
  EXPECT_EQ(field(*info, "routeByName").type->element->kind, K::Record);
  EXPECT_EQ(field(*info, "scores").type->element->kind, K::Int);
  EXPECT_EQ(field(*info, "target").type->target, typeid(Target));
  EXPECT_EQ(field(*info, "shell").type->target, typeid(Shell));
  // The required flag belongs to the single field, not to the class: one TestPointer reference
  // must be given in data while the other may be left out.
  EXPECT_TRUE(field(*engine::Registry::find("TestPointer"), "target").required);
  EXPECT_FALSE(field(*engine::Registry::find("TestPointer"), "object").required);
  EXPECT_TRUE(engine::Registry::find("TestShell")->asset);
  // An abstract class is still found by name, but its makeComponent is empty, so code that creates
  // components must test it before calling it.
  EXPECT_FALSE(engine::Registry::find("TestAbstract")->makeComponent);
}

TEST_F(RegistryTest, FieldsWriteThroughTheTableIncludingBaseFields) {
  const engine::ClassInfo* info = engine::Registry::find(typeid(HeavyTarget));
  ASSERT_NE(info, nullptr);
  auto made = info->makeComponent();
  auto& heavy = static_cast<HeavyTarget&>(*made);
  void* self = info->self(heavy);

  // findField works on its own copy of the object pointer, and the address is then taken from that
  // copy. Because hits is declared by the base class, the pointer that goes with the field is the
  // one to use, not self.
  void* at = self;
  const engine::Field* hits = engine::Registry::findField(*info, "hits", at);
  ASSERT_NE(hits, nullptr);
  *static_cast<int*>(hits->address(at)) = 7;
  EXPECT_EQ(heavy.hits, 7);

  std::vector<std::string> visited;
  engine::Registry::forEachField(*info, self,
                                 [&](const engine::Field& f, void*) { visited.push_back(f.name); });
  EXPECT_EQ(visited, (std::vector<std::string>{"hits", "armour"}));  // base fields first
}

TEST_F(RegistryTest, ListAndEnumFieldsAreWrittenThroughTheirType) {
  Kinds kinds;
  const engine::ClassInfo* info = engine::Registry::find(typeid(Kinds));
  const engine::Field& modes = field(*info, "modes");
  void* list = modes.address(info->self(kinds));
  // Both elements come into being here and just the second is set, to 1. The first keeps the value
  // a new element has, which is why the expected list is Force, Impulse.
  modes.type->resize(list, 2);
  modes.type->element->setEnum(modes.type->at(list, 1), 1);
  EXPECT_EQ(kinds.modes, (std::vector<Mode>{Mode::Force, Mode::Impulse}));
  EXPECT_EQ(modes.type->size(list), 2u);
}

TEST_F(RegistryTest, ComponentReferencesCheckTheClass) {
  const engine::FieldType& target = *field(*engine::Registry::find("TestKinds"), "target").type;
  engine::Scene scene;
  auto& obj = scene.createObject("a");
  auto& heavy = obj.addComponent<HeavyTarget>();
  engine::Ref<Target> ref;
  // A HeavyTarget is accepted for a Target reference because its registered base is Target. The
  // return value tells whether the class fits: a Transform gives false, while null counts as a
  // success and empties the reference.
  EXPECT_TRUE(target.setComponent(&ref, &heavy));
  EXPECT_EQ(ref.get(), &heavy);
  EXPECT_FALSE(target.setComponent(&ref, &obj.transform()));
  EXPECT_TRUE(target.setComponent(&ref, nullptr));
  EXPECT_FALSE(ref);
}

TEST_F(RegistryTest, OperationsAreBindableThroughTheClassAndItsBase) {
  engine::Scene scene;
  auto& heavy = scene.createObject("a").addComponent<HeavyTarget>();
  EXPECT_TRUE(engine::Operations::call(heavy, "Say", std::string("hello")));
  EXPECT_EQ(heavy.last, "hello");
  EXPECT_TRUE(engine::Operations::call(heavy, "Hit"));
  EXPECT_EQ(heavy.hits, 1);
  EXPECT_EQ(engine::Operations::find(typeid(Kinds), "Set")->arg, engine::ArgKind::Int);
  // An unknown operation is answered with false, not with an exception, so callers must look at
  // the result.
  EXPECT_FALSE(engine::Operations::call(heavy, "Missing"));
}

TEST_F(RegistryTest, UpcastFollowsRegisteredBases) {
  const engine::ClassInfo* info = engine::Registry::find(typeid(datatest::BigShell));
  datatest::BigShell big;
  // The result is an untyped pointer, so it has to equal what static_cast gives for the base
  // class. A class outside the registered bases gives null.
  EXPECT_EQ(engine::Registry::upcast(*info, typeid(Shell), &big), static_cast<Shell*>(&big));
  EXPECT_EQ(engine::Registry::upcast(*info, typeid(Target), &big), nullptr);
}

TEST_F(RegistryTest, OneNameNamesOneClass) {
  // Repeating a registration with the same name and class is allowed. The two lines below break
  // the pairing, first with a second class for a taken name, then with a second name for a known
  // class, and both throw.
  EXPECT_NO_THROW(engine::registerComponent<Target>("TestTarget").field("hits", &Target::hits));
  EXPECT_THROW(engine::registerComponent<Kinds>("TestTarget"), std::logic_error);
  EXPECT_THROW(engine::registerComponent<Target>("TestTargetAgain"), std::logic_error);
  // With false the list holds component classes, so the asset class TestShell must be absent from
  // it.
  const auto components = engine::Registry::classNames(false);
  EXPECT_NE(std::find(components.begin(), components.end(), "TestTarget"), components.end());
  EXPECT_EQ(std::find(components.begin(), components.end(), "TestShell"), components.end());
  // A record is no class data can create: not found by name, not offered in hints, not a component's type.
  EXPECT_EQ(engine::Registry::find("TestRoute"), nullptr);
  EXPECT_EQ(std::find(components.begin(), components.end(), "TestRoute"), components.end());
  ASSERT_NE(engine::Registry::find(typeid(datatest::Route)), nullptr);
  EXPECT_TRUE(engine::Registry::find(typeid(datatest::Route))->record);
  // Shell is already registered as an asset class, and a class can't be a record as well.
  EXPECT_THROW(engine::registerRecord<datatest::Shell>("TestShellRecord"), std::logic_error);
}

TEST(BindingTest, InvokeCallsOperationsAndSetsActiveSkippingDestroyedTargets) {
  datatest::registerTestComponents();
  engine::Scene scene;
  auto& a = scene.createObject("a").addComponent<Kinds>();
  auto& b = scene.createObject("b").addComponent<Kinds>();
  auto& panel = scene.createObject("panel");
  engine::Binding binding;
  binding.call(a, "Set", 2);
  binding.call(b, "Set", 5);
  binding.setActive(panel, false);
  binding.invoke();
  EXPECT_EQ(a.number, 2);
  EXPECT_EQ(b.number, 5);
  EXPECT_FALSE(panel.activeSelf());

  // Reset so that the second invoke leaves a visible trace; otherwise the 2 from the first one
  // would satisfy the check.
  a.number = 0;
  scene.destroy(b.gameObject());
  // destroy alone leaves the removal pending; flushing carries it out, so that the binding meets a
  // target that is gone.
  scene.flushDestroyed();
  binding.invoke();  // b is gone: skipped, the rest still runs
  EXPECT_EQ(a.number, 2);
}

}  // namespace
