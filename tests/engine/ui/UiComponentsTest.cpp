/*
 * Checks that UI built from class and field names alone, as scene data names them, works like UI
 * built in code. The first test makes components through the Registry, writes their fields by
 * address, begins the scene and clicks the button; the second looks only at the registered class
 * information. Both call registerEngineComponents first, since the lookups by name depend on it.
 * There is no fixture, so the first test resets Screen and Input itself.
 */
#include "engine/EngineComponents.h"
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/data/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/PointerTrigger.h"

namespace {

// Writes a field the way the loader does: by name, through the registered address.
template <class V>
void setField(engine::Component& c, const char* className, const char* field, const V& value) {
  // A failed ASSERT leaves only this helper, and the calling test goes on. V must be exactly the
  // field's type: the address is untyped, so the cast below cannot catch a mismatch such as a
  // float written to a glm::vec2 field.
  const engine::ClassInfo* info = engine::Registry::find(className);
  ASSERT_NE(info, nullptr) << className;
  void* self = info->self(c);
  const engine::Field* f = engine::Registry::findField(*info, field, self);
  ASSERT_NE(f, nullptr) << className << "." << field;
  *static_cast<V*>(f->address(self)) = value;
}

// Creates a component by its registered name. It checks with EXPECT because ASSERT cannot be used
// in a function that returns a value.
engine::Component& make(engine::GameObject& o, const char* className) {
  const engine::ClassInfo* info = engine::Registry::find(className);
  EXPECT_TRUE(info && info->makeComponent) << className;
  return o.addComponent(info->makeComponent());
}

TEST(UiComponentsTest, SceneDataBuildsAWorkingButtonAndLaysItOut) {
  engine::registerEngineComponents();
  engine::Screen::reset();
  engine::Input::instance().reset();
  engine::Scene scene;
  engine::GameObject* buttonObject = nullptr;
  {
    // All fields are written inside this scope and begin() follows after it closes, so the
    // components start with their data already in place.
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& canvas = scene.createObject("Canvas");
    make(canvas, "RectTransform");
    make(canvas, "Canvas");
    buttonObject = &scene.createObject("Close", &canvas.transform());
    engine::Component& rect = make(*buttonObject, "RectTransform");
    setField(rect, "RectTransform", "anchorMin", glm::vec2(1, 1));
    setField(rect, "RectTransform", "anchorMax", glm::vec2(1, 1));
    setField(rect, "RectTransform", "pivot", glm::vec2(1, 1));
    setField(rect, "RectTransform", "anchoredPosition", glm::vec2(-10, -10));
    setField(rect, "RectTransform", "sizeDelta", glm::vec2(100, 100));
    engine::Component& img = make(*buttonObject, "Image");
    setField(img, "Image", "color", engine::Color(1, 0, 0, 1));  // a field of the base class
    engine::Component& b = make(*buttonObject, "Button");
    // The binding is filled in first and then copied into the field as one value, like the plain
    // fields above.
    engine::Binding hide;
    hide.setActive(*buttonObject, false);
    setField(b, "Button", "onClick", hide);
  }
  scene.begin();

  auto* rect = buttonObject->getComponent<engine::RectTransform>();
  // The upper-right corner sits 10 in from the canvas's: 1080 - 10 - 100 = 970 and 1920 - 10 - 100
  // = 1810.
  EXPECT_EQ(rect->screenRect(), engine::Rect(970, 1810, 100, 100));
  EXPECT_EQ(buttonObject->getComponent<engine::UiImage>()->color(), engine::Color(1, 0, 0, 1));
  // click() only feeds the pointer events. beginFrame() has to take them up before input() can
  // route them to the button.
  ASSERT_TRUE(scene.system<engine::UiSystem>().click("Canvas/Close").ok);
  engine::Input::instance().beginFrame();
  scene.system<engine::UiSystem>().input();
  EXPECT_FALSE(buttonObject->activeSelf()) << "the bound action ran on the click";
  // Input is one instance for the whole process, so a later test would otherwise start with what
  // this one left.
  engine::Input::instance().reset();
}

TEST(UiComponentsTest, EventFieldsAreBindingsAndAbstractClassesCannotBeMade) {
  engine::registerEngineComponents();
  struct Expect {
    const char* className;
    const char* field;
    engine::FieldKind kind;
  };
  const Expect fields[] = {
      {"Button", "onClick", engine::FieldKind::Binding},
      {"Button", "targetGraphic", engine::FieldKind::ComponentRef},
      {"PointerTrigger", "onPress", engine::FieldKind::Binding},
      {"PointerTrigger", "onDrag", engine::FieldKind::Binding},
      {"PointerTrigger", "onRelease", engine::FieldKind::Binding},
      {"Text", "alignment", engine::FieldKind::Enum},
      {"Image", "sprite", engine::FieldKind::SpriteRef},
      {"Image", "raycastTarget", engine::FieldKind::Bool},
      {"VerticalLayoutGroup", "spacing", engine::FieldKind::Float},
  };
  for (const Expect& e : fields) {
    const engine::ClassInfo* info = engine::Registry::find(e.className);
    ASSERT_NE(info, nullptr) << e.className;
    // No component is needed: a field's kind comes from the class information alone.
    void* self = nullptr;
    const engine::Field* f = engine::Registry::findField(*info, e.field, self);
    ASSERT_NE(f, nullptr) << e.className << "." << e.field;
    EXPECT_EQ(f->type->kind, e.kind) << e.className << "." << e.field;
  }
  // Both classes are registered, so find() gives their information, but they have no factory to
  // make a component with.
  EXPECT_FALSE(engine::Registry::find("LayoutGroup")->makeComponent);
  EXPECT_FALSE(engine::Registry::find("Graphic")->makeComponent);
  EXPECT_NE(engine::Operations::find(typeid(engine::HorizontalLayoutGroup), "RebuildImmediate"), nullptr);
}

}  // namespace
