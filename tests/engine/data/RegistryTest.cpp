#include "engine/data/Registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace {

enum class Mode { Force = 0, Impulse = 3 };

struct Asset {
  float radius = 1.0f;
};

struct BaseProbe : engine::Component {
  int hits = 0;
  void Hit() { ++hits; }
};

struct Probe : BaseProbe {
  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  std::string label;
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  glm::quat turn{1, 0, 0, 0};
  engine::Color tint;
  engine::LayerMask mask;
  Mode mode = Mode::Force;
  std::vector<Mode> modes;
  std::vector<std::vector<int>> grid;
  engine::Ref<engine::GameObject> object;
  engine::Ref<BaseProbe> other;
  Asset* data = nullptr;
  engine::TemplateRef shell;
  engine::SpriteRef icon;
  engine::MaterialRef look;
  engine::MeshRef shape;
  engine::Binding onClick;
  std::string last;
  void Say(std::string s) { last = std::move(s); }
  void Add(int n) { count += n; }
};

void registerProbes() {
  engine::registerComponent<BaseProbe>("RegBaseProbe")
      .field("hits", &BaseProbe::hits)
      .op("Hit", &BaseProbe::Hit);
  engine::registerComponent<Probe>("RegProbe")
      .field("flag", &Probe::flag)
      .field("count", &Probe::count)
      .field("speed", &Probe::speed)
      .field("label", &Probe::label)
      .field("size", &Probe::size)
      .field("offset", &Probe::offset)
      .field("turn", &Probe::turn)
      .field("tint", &Probe::tint)
      .field("mask", &Probe::mask)
      .enumField("mode", &Probe::mode, {{"Force", Mode::Force}, {"Impulse", Mode::Impulse}})
      .enumField("modes", &Probe::modes, {{"Force", Mode::Force}, {"Impulse", Mode::Impulse}})
      .field("grid", &Probe::grid)
      .field("object", &Probe::object)
      .field("other", &Probe::other)
      .required()
      .field("data", &Probe::data)
      .field("shell", &Probe::shell)
      .field("icon", &Probe::icon)
      .field("look", &Probe::look)
      .field("shape", &Probe::shape)
      .field("onClick", &Probe::onClick)
      .op("Say", &Probe::Say)
      .op("Add", &Probe::Add)
      .base<BaseProbe>();
  engine::registerAsset<Asset>("RegAsset").field("radius", &Asset::radius);
}

TEST(RegistryTest, KindsFollowTheMemberTypes) {
  registerProbes();
  const engine::ClassInfo* info = engine::Registry::find("RegProbe");
  ASSERT_NE(info, nullptr);
  using K = engine::FieldKind;
  const std::vector<std::pair<std::string, K>> expected = {
      {"flag", K::Bool},        {"count", K::Int},          {"speed", K::Float},   {"label", K::String},
      {"size", K::Vec2},        {"offset", K::Vec3},        {"turn", K::Rotation}, {"tint", K::Colour},
      {"mask", K::LayerMask},   {"mode", K::Enum},          {"modes", K::List},    {"grid", K::List},
      {"object", K::ObjectRef}, {"other", K::ComponentRef}, {"data", K::AssetRef}, {"shell", K::TemplateRef},
      {"icon", K::SpriteRef},   {"look", K::MaterialRef},   {"shape", K::MeshRef}, {"onClick", K::Binding}};
  for (const auto& [name, kind] : expected) {
    void* self = nullptr;
    const engine::Field* f = engine::Registry::findField(*info, name, self);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(f->type->kind, kind) << name;
  }
  void* self = nullptr;
  EXPECT_TRUE(engine::Registry::findField(*info, "other", self)->required);
  EXPECT_FALSE(engine::Registry::findField(*info, "object", self)->required);

  const engine::Field* modes = engine::Registry::findField(*info, "modes", self);
  EXPECT_EQ(modes->type->element->kind, K::Enum);
  EXPECT_EQ(modes->type->element->enumValues[1], (std::pair<std::string, long long>{"Impulse", 3}));
  EXPECT_EQ(engine::Registry::findField(*info, "grid", self)->type->element->element->kind, K::Int);
  EXPECT_EQ(engine::Registry::findField(*info, "other", self)->type->target, typeid(BaseProbe));
  EXPECT_EQ(engine::Registry::findField(*info, "data", self)->type->target, typeid(Asset));
  EXPECT_TRUE(engine::Registry::find("RegAsset")->asset);
}

TEST(RegistryTest, FieldsWriteThroughTheTableIncludingBaseFields) {
  registerProbes();
  const engine::ClassInfo* info = engine::Registry::find(typeid(Probe));
  ASSERT_NE(info, nullptr);
  auto made = info->makeComponent();
  auto& probe = static_cast<Probe&>(*made);
  void* self = info->self(probe);

  void* at = self;
  const engine::Field* hits = engine::Registry::findField(*info, "hits", at);
  ASSERT_NE(hits, nullptr);
  *static_cast<int*>(hits->address(at)) = 7;
  EXPECT_EQ(probe.hits, 7);

  at = self;
  const engine::Field* modes = engine::Registry::findField(*info, "modes", at);
  void* list = modes->address(at);
  modes->type->resize(list, 2);
  modes->type->element->setEnum(modes->type->at(list, 1), 3);
  EXPECT_EQ(probe.modes, (std::vector<Mode>{Mode::Force, Mode::Impulse}));

  std::vector<std::string> visited;
  engine::Registry::forEachField(*info, self,
                                 [&](const engine::Field& f, void*) { visited.push_back(f.name); });
  EXPECT_EQ(visited.front(), "hits");  // base fields first
  EXPECT_EQ(visited.size(), engine::Registry::fieldNames(*info).size());
}

TEST(RegistryTest, ComponentReferencesCheckTheClass) {
  registerProbes();
  const engine::ClassInfo* info = engine::Registry::find(typeid(Probe));
  void* self = nullptr;
  const engine::FieldType& other = *engine::Registry::findField(*info, "other", self)->type;
  engine::Scene scene;
  auto& obj = scene.createObject("a");
  auto& base = obj.addComponent<BaseProbe>();
  engine::Ref<BaseProbe> ref;
  EXPECT_TRUE(other.setComponent(&ref, &base));
  EXPECT_EQ(ref.get(), &base);
  EXPECT_FALSE(other.setComponent(&ref, &obj.transform()));
  EXPECT_TRUE(other.setComponent(&ref, nullptr));
  EXPECT_FALSE(ref);
}

TEST(RegistryTest, OperationsAreBindableThroughTheClassAndItsBase) {
  registerProbes();
  engine::Scene scene;
  auto& probe = scene.createObject("a").addComponent<Probe>();
  EXPECT_TRUE(engine::Operations::call(probe, "Say", std::string("hello")));
  EXPECT_EQ(probe.last, "hello");
  EXPECT_TRUE(engine::Operations::call(probe, "Hit"));
  EXPECT_EQ(probe.hits, 1);
  EXPECT_EQ(engine::Operations::find(typeid(Probe), "Add")->arg, engine::ArgKind::Int);
  EXPECT_FALSE(engine::Operations::call(probe, "Missing"));
}

TEST(RegistryTest, UpcastFollowsRegisteredBases) {
  registerProbes();
  const engine::ClassInfo* info = engine::Registry::find(typeid(Probe));
  Probe probe;
  void* self = info->self(probe);
  EXPECT_EQ(engine::Registry::upcast(*info, typeid(BaseProbe), self), static_cast<BaseProbe*>(&probe));
  EXPECT_EQ(engine::Registry::upcast(*info, typeid(Asset), self), nullptr);
}

TEST(RegistryTest, OneNameNamesOneClass) {
  registerProbes();
  EXPECT_NO_THROW(engine::registerComponent<Probe>("RegProbe"));  // registering again starts over
  EXPECT_THROW(engine::registerComponent<BaseProbe>("RegProbe"), std::logic_error);
  EXPECT_THROW(engine::registerComponent<Probe>("RegProbeOther"), std::logic_error);
}

TEST(BindingTest, InvokeCallsOperationsAndSetsActiveSkippingDestroyedTargets) {
  registerProbes();
  engine::Scene scene;
  auto& a = scene.createObject("a").addComponent<Probe>();
  auto& b = scene.createObject("b").addComponent<Probe>();
  auto& panel = scene.createObject("panel");
  engine::Binding binding;
  binding.call(a, "Add", 2);
  binding.call(b, "Add", 5);
  binding.setActive(panel, false);
  binding.invoke();
  EXPECT_EQ(a.count, 2);
  EXPECT_EQ(b.count, 5);
  EXPECT_FALSE(panel.activeSelf());

  scene.destroy(b.gameObject());
  scene.flushDestroyed();
  binding.invoke();
  EXPECT_EQ(a.count, 4);
}

}  // namespace
