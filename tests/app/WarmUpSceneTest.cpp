/*
 * Builds the warm-up scene at several screen sizes, turns it into a render frame without a window,
 * and checks that each kind of draw list has something in it. The interface is filled into its own
 * draw list first, and the frame builder then combines it with the scene's 3D content.
 */
#include "app/WarmUpScene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/render/FrameBuilder.h"
#include "engine/ui/UiSystem.h"

namespace {

// The warm-up only helps with the draws it makes: every kind, at the phone's screen and a desktop's. A
// full-screen panel in it once hid the whole world, and nothing 3D was drawn.
TEST(WarmUpSceneTest, DrawsOneOfEveryKindAtAnyScreenSize) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1170, 2532}, Size{390, 844}, Size{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    // The screen size is shared state, so it is set before the scene and its interface are made,
    // and reset after the loop for the tests that follow.
    engine::Screen::setSize(size.width, size.height);
    auto scene = app::makeWarmUpScene();
    engine::UiDrawList ui;
    scene->findSystem<engine::UiSystem>()->fill(ui);
    engine::TextureAtlas atlas(1024);
    engine::FrameBuilder builder(atlas);
    engine::RenderFrame frame;
    builder.build(scene.get(), &ui, size.width, size.height, frame);

    ASSERT_TRUE(frame.hasCamera);
    EXPECT_GE(frame.opaque.size(), 3u);
    EXPECT_TRUE(std::any_of(frame.opaque.begin(), frame.opaque.end(),
                            [](const engine::MeshDraw& d) { return d.emission != glm::vec3(0.0f); }));
    EXPECT_FALSE(frame.outlines.empty());
    EXPECT_FALSE(frame.transparent.empty());
    EXPECT_FALSE(frame.decals.empty());
    EXPECT_FALSE(frame.lines.empty());
    EXPECT_FALSE(frame.particles.empty());
    // Nothing may fall outside the camera's view, in the tall shape of about 0.46 to 1 or the wide
    // one of about 1.78 to 1.
    EXPECT_EQ(frame.culled, 0);
    // Clipped and unclipped interface batches are both required, as one does not stand in for the
    // other.
    EXPECT_TRUE(std::any_of(frame.uiBatches.begin(), frame.uiBatches.end(),
                            [](const engine::UiBatch& b) { return b.clipped; }));
    EXPECT_TRUE(std::any_of(frame.uiBatches.begin(), frame.uiBatches.end(),
                            [](const engine::UiBatch& b) { return !b.clipped; }));
    for (const engine::UiLook look : {engine::UiLook::Plain, engine::UiLook::Textured, engine::UiLook::Tiled})
      EXPECT_TRUE(std::any_of(frame.uiBatches.begin(), frame.uiBatches.end(), [&](const engine::UiBatch& b) {
        return b.look == look;
      })) << static_cast<int>(look);
  }
  engine::Screen::reset();
}

}  // namespace
