/*
 * Checks how two render frames are compared to decide whether nothing, an area or the whole
 * picture is redrawn, and then that acting on the answer leaves the right pixels. The first test
 * needs no window: it builds frames by hand, changes something and looks at the kind and rectangle
 * returned. The second changes a live scene step by step; one renderer redraws over its earlier
 * picture, another draws the same moment afresh, and their captures are compared. The steps build
 * on one another, so their order matters.
 */
#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "support/RenderTestSupport.h"

namespace {

using DamageKind = engine::FrameDamage::Kind;

// 200×100 pixels, a camera at the origin looking down +Z with a 60° view; unit boxes in front of it.
engine::RenderFrame boxesFrame(std::initializer_list<glm::vec3> boxes) {
  engine::RenderFrame f;
  f.width = 200;
  f.height = 100;
  f.hasCamera = true;
  // The aspect 2.0 is 200 / 100 and must follow the size above. Looking down +Z with +Y up puts
  // world +X on the left: (2, 0, 10) lands near pixel (83, 50) and (-2, 0, 10) near (117, 50).
  f.viewProjection = glm::perspective(glm::radians(60.0f), 2.0f, 0.3f, 100.0f) *
                     glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  for (const glm::vec3& p : boxes)
    f.opaque.push_back({engine::Mesh::primitive(engine::PrimitiveType::Box),
                        glm::translate(glm::mat4(1.0f), p), glm::vec4(1.0f), glm::vec3(0.0f), 0.0f});
  return f;
}

// Divides by w, so the point has to lie in front of the camera. Pixel y grows upwards from the
// bottom edge.
glm::vec2 projected(const engine::RenderFrame& f, glm::vec3 p) {
  const glm::vec4 c = f.viewProjection * glm::vec4(p, 1.0f);
  return {(c.x / c.w * 0.5f + 0.5f) * f.width, (c.y / c.w * 0.5f + 0.5f) * f.height};
}

bool covers(const engine::FrameDamage& d, glm::vec2 p) {
  return p.x >= d.x0 && p.x <= d.x1 && p.y >= d.y0 && p.y <= d.y1;
}

TEST(FrameDamageTest, WhatChangedDecidesWhatIsRedrawn) {
  const engine::RenderFrame shown = boxesFrame({{-2, 0, 10}, {2, 0, 10}});

  EXPECT_EQ(engine::frameDamage(shown, shown).kind, DamageKind::None);

  // A box that moved: where it was and where it is, and not the box that stayed.
  engine::RenderFrame moved = boxesFrame({{-2, 0, 10}, {2.5f, 0.5f, 10}});
  const engine::FrameDamage d = engine::frameDamage(shown, moved);
  ASSERT_EQ(d.kind, DamageKind::Area);
  // The old centre is near pixel (83, 50), the new one near (78, 54) and the box that stayed near
  // (117, 50), so one rectangle can hold the first two without reaching the third.
  EXPECT_TRUE(covers(d, projected(shown, {2, 0, 10})));
  EXPECT_TRUE(covers(d, projected(moved, {2.5f, 0.5f, 10})));
  EXPECT_FALSE(covers(d, projected(shown, {-2, 0, 10})));
  EXPECT_LT(d.width() * d.height(), shown.width * shown.height / 4);

  // Changes that every pixel may depend on, or that cannot be placed on screen.
  struct Case {
    const char* what;
    engine::RenderFrame next;
  };
  engine::RenderFrame camera = shown, fog = shown, added = boxesFrame({{-2, 0, 10}, {2, 0, 10}, {0, 0, 5}}),
                      behind = boxesFrame({{-2, 0, 10}, {2, 0, -3}}), batches = shown;
  // glm::translate multiplies on the right, so the world is shifted by 0.1 before projection,
  // which amounts to a sideways camera move.
  camera.viewProjection = glm::translate(camera.viewProjection, glm::vec3(0.1f, 0, 0));
  fog.fog = true;
  batches.uiBatches.push_back({0, 0, true, engine::Rect(0, 0, 10, 10)});
  const Case full[] = {{"camera moved", camera},
                       {"fog on", fog},
                       {"a draw more", added},
                       {"moved behind the eye", behind},
                       {"clip rectangles", batches}};
  for (const Case& c : full) EXPECT_EQ(engine::frameDamage(shown, c.next).kind, DamageKind::Full) << c.what;

  // Moved out of sight altogether: nothing to draw.
  engine::RenderFrame far = boxesFrame({{-2, 0, 10}, {300, 0, 10}});
  // At depth 10 the view reaches about 11.5 to either side, so x = 300 and x = 310 are both far
  // outside it, although the frames differ.
  engine::RenderFrame farther = boxesFrame({{-2, 0, 10}, {310, 0, 10}});
  EXPECT_EQ(engine::frameDamage(far, farther).kind, DamageKind::None);

  // A UI triangle that changed colour: its own pixels and a margin.
  engine::RenderFrame ui = shown;
  ui.ui = {{{10, 10}, {}, 0xFFFFFFFFu},  {{30, 10}, {}, 0xFFFFFFFFu},  {{10, 20}, {}, 0xFFFFFFFFu},
           {{100, 50}, {}, 0xFFFFFFFFu}, {{120, 50}, {}, 0xFFFFFFFFu}, {{100, 60}, {}, 0xFFFFFFFFu}};
  engine::RenderFrame recoloured = ui;
  for (int i = 3; i < 6; ++i) recoloured.ui[i].color = 0xFF0000FFu;
  const engine::FrameDamage u = engine::frameDamage(ui, recoloured);
  ASSERT_EQ(u.kind, DamageKind::Area);
  // The point (120, 60) is outside the second triangle itself but is a corner of its bounding box,
  // which the area has to contain. The point (20, 15) lies on the triangle that kept its colour.
  EXPECT_TRUE(covers(u, {100, 50}) && covers(u, {120, 60}));
  EXPECT_FALSE(covers(u, {20, 15}));
}

// The window's way (drawing only what changed over the kept picture) gives the picture a whole redraw
// gives, pixel for pixel, through moves of an outlined box, a particle burst and a clipped UI change.
TEST(FrameDamageTest, RedrawingWhatChangedGivesTheWholePicture) {
  std::string why;
  // Declared before the renderers, so it is destroyed after them.
  auto window = hiddenWindow(160, 240, why);
  if (!window) GTEST_SKIP() << "no window to draw in: " << why;

  engine::Runtime runtime;
  auto owned = std::make_unique<engine::Scene>("Damage");
  // Moving the unique_ptr into the runtime later leaves the Scene where it is, so this reference
  // and the component references below stay usable in the steps.
  engine::Scene& scene = *owned;
  auto& cam = scene.createObject("Camera");
  cam.setTag(engine::Camera::kMainCameraTag);
  cam.transform().setLocalPosition({0, 0, -8});
  cam.addComponent<engine::Camera>().backgroundColor = engine::Color(0.2f, 0.3f, 0.8f);
  scene.createObject("Sun").addComponent<engine::Light>().transform().setLocalEulerAngles({40, 30, 0});
  auto& red = colouredBox(scene, "Red", {1.2f, 0, 0}, engine::Color::red());
  red.gameObject().addComponent<engine::Outline>().width = 3;
  // Half transparent and nearer the camera than the red box: blending it a second time over kept
  // pixels would change them and show up in the comparison.
  colouredBox(scene, "Glass", {0.6f, 0.3f, -1}, engine::Color(1, 1, 1, 0.5f));
  auto& fx = scene.createObject("Burst");
  fx.transform().setLocalPosition({-1, -1.5f, 0});
  auto& burst = fx.addComponent<engine::ParticleSystem>();
  burst.burstCount = 12;
  auto& canvas = scene.createObject("Canvas");
  canvas.setLayer(engine::Camera::kUiLayer);
  canvas.addComponent<engine::RectTransform>();
  canvas.addComponent<engine::Canvas>();
  auto& slot = scene.createObject("Slot", &canvas.transform());
  auto& slotRect = slot.addComponent<engine::RectTransform>();
  slotRect.setAnchors({0, 0}, {0, 0});
  slotRect.setPivot({0, 0});
  slotRect.setSizeDelta({600, 300});
  slotRect.setAnchoredPosition({80, 80});
  slot.addComponent<engine::RectMask>();
  auto& strip = scene.createObject("Strip", &slot.transform());
  auto& stripRect = strip.addComponent<engine::RectTransform>();
  stripRect.setSizeDelta({900, 200});
  auto& stripImage = strip.addComponent<engine::UiImage>();
  stripImage.setColor(engine::Color(0, 0.8f, 0, 0.7f));
  stripImage.setShape(engine::ImageShape::RoundedRectangle);
  auto& label = scene.createObject("Label", &canvas.transform());
  label.addComponent<engine::RectTransform>().setSizeDelta({600, 200});
  auto& text = label.addComponent<engine::Text>();
  text.setText("89");  // both glyphs in the atlas from the start: a new one redraws all
  text.setFontSize(160);
  runtime.setScene(std::move(owned));

  engine::GlRenderer kept, whole;
  kept.setSkipUnchanged(true);
  kept.setRedrawChangedArea(true);
  whole.setOffscreen(true);
  engine::UiDrawList ui;
  // Both renderers share the UI list, so it is emptied and filled again from the scene before each
  // draw.
  auto draw = [&](engine::GlRenderer& r) {
    ui.clear();
    runtime.scene()->system<engine::UiSystem>().fill(ui);
    r.render(runtime.scene(), &ui);
  };
  // There is no earlier picture to build on, so the first draw has to be whole; the second finds
  // nothing changed and is skipped.
  draw(kept);
  EXPECT_EQ(kept.lastDamage().kind, DamageKind::Full);
  draw(kept);
  EXPECT_FALSE(kept.drewLastFrame());

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"first change: the kept picture is filled whole",
       [&] { stripImage.setColor(engine::Color(0, 0.7f, 0)); }},
      {"outlined box moved",
       [&] {
         red.transform().setLocalPosition({0.9f, 0.4f, 0});
       }},
      {"particles", [&] { burst.Play(); }},
      {"strip slid inside its clip",
       [&] {
         stripRect.setAnchoredPosition({140, 0});
       }},
      {"text changed", [&] { text.setText("98"); }},
  };
  for (const Step& step : steps) {
    step.change();
    // Time moves once per step, before both draws, so the two renderers show the same moment of
    // the particles.
    runtime.frame(1.0f / 30.0f);
    draw(kept);
    ASSERT_TRUE(kept.drewLastFrame()) << step.what;
    // The address comparison picks out the first step, which must be redrawn whole. The later ones
    // must report an area, or partial redrawing would go untested.
    EXPECT_EQ(kept.lastDamage().kind, &step == steps ? DamageKind::Full : DamageKind::Area) << step.what;
    draw(whole);
    const engine::Image a = kept.capture(), b = whole.capture();
    ASSERT_EQ(a.pixels().size(), b.pixels().size());
    std::size_t differ = 0;
    // Counts differing colour bytes, not pixels: one wrong pixel can add up to four.
    for (std::size_t i = 0; i < a.pixels().size(); ++i) differ += a.pixels()[i] != b.pixels()[i];
    EXPECT_EQ(differ, 0u) << step.what;
    // The file names are fixed, so a later failing step overwrites the pictures of an earlier one.
    if (differ) {
      a.writePng(testing::TempDir() + "damage_kept.png");
      b.writePng(testing::TempDir() + "damage_whole.png");
    }
  }
}

}  // namespace
