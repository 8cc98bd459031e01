#include "engine/anim/AnimComponents.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "support/SetField.h"

namespace {

using engine::FieldKind;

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
  };
  for (const Case& c :
       {Case{"AnimationClip", "duration", FieldKind::Float}, Case{"AnimationClip", "loop", FieldKind::Bool},
        Case{"AnimationClip", "trackProperties", FieldKind::List},
        Case{"AnimationClip", "trackValues", FieldKind::List},
        Case{"AnimationClip", "eventArgs", FieldKind::List}, Case{"Animator", "states", FieldKind::List},
        Case{"Animator", "clips", FieldKind::List}, Case{"Animator", "defaultState", FieldKind::String},
        Case{"Animator", "variantValues", FieldKind::List}, Case{"Animator", "speed", FieldKind::Float}}) {
    SCOPED_TRACE(std::string(c.cls) + "." + c.field);
    const engine::ClassInfo* info = engine::Registry::find(c.cls);
    ASSERT_NE(info, nullptr);
    void* self = nullptr;
    const engine::Field* f = engine::Registry::findField(*info, c.field, self);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->type->kind, c.kind);
  }
  const engine::ClassInfo* clip = engine::Registry::find("AnimationClip");
  void* self = nullptr;
  EXPECT_EQ(engine::Registry::findField(*clip, "trackProperties", self)->type->element->kind,
            FieldKind::Enum);
  EXPECT_EQ(
      engine::Registry::findField(*engine::Registry::find("Animator"), "clips", self)->type->element->kind,
      FieldKind::AssetRef);
}

TEST(AnimComponentsTest, AnimatorBuiltFromDataPlaysItsClipsAndEvents) {
  engine::registerAnimComponents();
  engine::Operations::add<Waver>("Wave", &Waver::Wave);
  engine::Operations::add<Waver>("Flag", &Waver::Flag);
  engine::Time::reset();

  engine::AnimationClip wave;
  setField("AnimationClip", &wave, "duration", 1.0f);
  setField("AnimationClip", &wave, "eventTimes", std::vector<float>{0.6f, 0.2f, 0.4f});
  setField("AnimationClip", &wave, "eventOperations", std::vector<std::string>{"Wave", "Wave", "Flag"});
  setField("AnimationClip", &wave, "eventArgs", std::vector<std::string>{"3", "x", "true"});
  setField("AnimationClip", &wave, "trackPaths", std::vector<std::string>{""});
  setField("AnimationClip", &wave, "trackProperties",
           std::vector<engine::AnimationClip::Property>{engine::AnimationClip::Property::LocalPosition});
  setField("AnimationClip", &wave, "trackTimes", std::vector<std::vector<float>>{{0.0f, 1.0f}});
  setField("AnimationClip", &wave, "trackValues",
           std::vector<std::vector<glm::vec3>>{{{0, 0, 0}, {0, 4, 0}}});
  engine::AnimationClip rest;

  engine::Runtime rt;
  auto scene = std::make_unique<engine::Scene>();
  engine::GameObject& o = scene->createObject("Flagman");
  auto& animator = o.addComponent<engine::Animator>();
  auto& waver = o.addComponent<Waver>();
  setField(animator, "Animator", "states", std::vector<std::string>{"Rest", "Wave"});
  setField(animator, "Animator", "clips", std::vector<const engine::AnimationClip*>{&rest, &wave});
  setField(animator, "Animator", "defaultState", std::string("Wave"));
  rt.setScene(std::move(scene));

  EXPECT_EQ(animator.currentState(), "Wave");
  for (int i = 0; i < 5; ++i) rt.frame(0.1f);
  EXPECT_NEAR(o.transform().localPosition().y, 2.0f, 1e-4f);
  // "x" does not read as a whole number: that call is skipped with a warning, the others get their values.
  EXPECT_EQ(waver.flags, std::vector<bool>{true});
  EXPECT_TRUE(waver.waves.empty());
  rt.frame(0.1f);
  EXPECT_EQ(waver.waves, std::vector<int>{3});

  EXPECT_TRUE(engine::Operations::call(animator, "Play", std::string("Rest")));
  EXPECT_EQ(animator.currentState(), "Rest");
  engine::Time::reset();
}

}  // namespace
