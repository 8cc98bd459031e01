/*
 * Checks a two-state toggle that swaps its icon and reports changes. OnClick and Switch act as the
 * user does: a real change redraws and raises the event. Writing through Value redraws every time
 * but stays silent.
 */
#include "game/ui/PenguinToggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "support/SetField.h"

namespace {

class PenguinToggleTest : public ::testing::Test {
 protected:
  // The icon gets a sprite of its own first, so a test can tell "not redrawn yet" from the off
  // icon. The type is registered before setIcons, which names its fields by string.
  void SetUp() override {
    engine::GameObject& object = scene.createObject("Vibration");
    icon = &object.addComponent<engine::UiImage>();
    icon->setSprite("Scene/Start");
    toggle = &object.addComponent<game::PenguinToggle>();
    game::PenguinToggle::Register();
    scene.begin();
    setIcons("Icons/On", "Icons/Off");
    toggle->onValueChanged.subscribe([this](bool on) { changes.push_back(on); });
  }

  void setIcons(const char* on, const char* off) {
    setField(*toggle, "PenguinToggle", "onIcon", engine::SpriteRef(on));
    setField(*toggle, "PenguinToggle", "offIcon", engine::SpriteRef(off));
    setField(*toggle, "PenguinToggle", "iconImage", engine::Ref<engine::UiImage>(icon));
  }

  engine::Scene scene;
  // Both pointers refer to components on an object in scene, and are valid only while it lives.
  engine::UiImage* icon = nullptr;
  game::PenguinToggle* toggle = nullptr;
  std::vector<bool> changes;
};

TEST_F(PenguinToggleTest, StartsOffWithTheScenesIconUntilTheFirstRedraw) {
  EXPECT_FALSE(toggle->Value());
  EXPECT_EQ(icon->sprite().name, "Scene/Start");
}

TEST_F(PenguinToggleTest, OnClickWithTheCurrentStateChangesNothing) {
  // The toggle is already off, so neither icon nor event may react.
  toggle->OnClick(false);
  EXPECT_EQ(icon->sprite().name, "Scene/Start");
  EXPECT_TRUE(changes.empty());

  toggle->OnClick(true);
  EXPECT_TRUE(toggle->Value());
  EXPECT_EQ(icon->sprite().name, "Icons/On");
  // Flips from on to off and raises the event, which is the second entry in changes.
  toggle->Switch();
  EXPECT_EQ(icon->sprite().name, "Icons/Off");
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(PenguinToggleTest, WritingTheValueRedrawsEvenWhenUnchangedAndRaisesNothing) {
  // Off is already the state, yet the scene's icon gives way to the off icon.
  toggle->Value(false);
  EXPECT_EQ(icon->sprite().name, "Icons/Off");
  toggle->Value(true);
  EXPECT_EQ(icon->sprite().name, "Icons/On");
  EXPECT_TRUE(changes.empty());
}

}  // namespace
