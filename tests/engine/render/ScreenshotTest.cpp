#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "support/GridTerrain.h"
#include "support/RenderTestSupport.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb at(const engine::Image& image, int x, int y) {
  const std::uint8_t* p = image.pixel(x, y);
  return {p[0], p[1], p[2]};
}

std::string str(const Rgb& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

engine::GameObject& box(engine::Scene& scene, const char* name, glm::vec3 position, engine::Color color) {
  return colouredBox(scene, name, position, color).gameObject();
}

// A camera 6 units behind the origin looking along +Z; a red box right of centre, a yellow one above it,
// and a UI panel (through the UI toolkit) in the lower-left corner. The picture must show each where it
// belongs, unmirrored.
TEST(ScreenshotTest, RedBoxAndUiPanelLandWhereTheyBelong) {
  std::string why;
  auto window = hiddenWindow(160, 240, why);
  if (!window) GTEST_SKIP() << "no window for a screenshot: " << why;

  engine::Runtime runtime;
  auto owned = std::make_unique<engine::Scene>("Screenshot");
  engine::Scene& scene = *owned;
  auto& cam = scene.createObject("Camera");
  cam.setTag(engine::Camera::kMainCameraTag);
  cam.transform().setLocalPosition({0, 0, -6});
  cam.addComponent<engine::Camera>().backgroundColor = engine::Color(0.0f, 0.0f, 1.0f);
  scene.createObject("Sun").addComponent<engine::Light>().transform().setLocalEulerAngles({0, 0, 0});
  auto& red = box(scene, "Red", {1.2f, 0, 0}, engine::Color::red());
  box(scene, "Yellow", {-1.2f, 1.5f, 0}, engine::Color(1, 1, 0));
  // The panel, in canvas units on the 1080×1920 reference: the 160×240 window shows it at 1/8 scale, so
  // it covers screen pixels (8, 8)–(108, 58) with corners of 8 pixels and 24-pixel text.
  auto& canvas = scene.createObject("Canvas");
  canvas.setLayer(engine::Camera::kUiLayer);
  canvas.addComponent<engine::RectTransform>();
  canvas.addComponent<engine::Canvas>();
  auto& panel = scene.createObject("Panel", &canvas.transform());
  auto& panelRect = panel.addComponent<engine::RectTransform>();
  panelRect.setAnchors({0, 0}, {0, 0});
  panelRect.setPivot({0, 0});
  panelRect.setSizeDelta({800, 400});
  panelRect.setAnchoredPosition({64, 64});
  auto& image = panel.addComponent<engine::UiImage>();
  image.setColor(engine::Color(0, 0.8f, 0));
  image.setShape(engine::ImageShape::RoundedRectangle);
  image.setCornerRadius(64);
  auto& label = scene.createObject("Label", &panel.transform());
  label.addComponent<engine::RectTransform>().setAnchors({0, 0}, {1, 1});
  auto& text = label.addComponent<engine::Text>();
  text.setText("WW");
  text.setFontSize(192);
  text.setAlignment(engine::TextAlignment::MiddleCenter);
  runtime.setScene(std::move(owned));

  engine::UiDrawList ui;
  runtime.scene()->system<engine::UiSystem>().fill(ui);

  engine::GlRenderer renderer;
  renderer.setOffscreen(true);
  renderer.render(runtime.scene(), &ui);
  const engine::Image shot = renderer.capture();
  ASSERT_EQ(shot.width(), engine::Screen::width());
  ASSERT_EQ(shot.height(), engine::Screen::height());
  ASSERT_EQ(shot.width(), window->framebufferSize().x);

  // Image rows run top down; screen points have y up.
  auto screenPixel = [&](glm::vec3 world) {
    const glm::vec3 s = engine::Camera::main()->worldToScreenPoint(world);
    return glm::ivec2(static_cast<int>(s.x), shot.height() - 1 - static_cast<int>(s.y));
  };
  const glm::ivec2 redAt = screenPixel(red.transform().position());
  EXPECT_GT(redAt.x, shot.width() / 2);
  const Rgb r = at(shot, redAt.x, redAt.y);
  EXPECT_GT(r.r, 100) << str(r);
  EXPECT_LT(r.g, 30) << str(r);
  EXPECT_LT(r.b, 30) << str(r);

  const glm::ivec2 yellowAt = screenPixel({-1.2f, 1.5f, 0});
  EXPECT_LT(yellowAt.x, shot.width() / 2);
  EXPECT_LT(yellowAt.y, shot.height() / 2);
  const Rgb y = at(shot, yellowAt.x, yellowAt.y);
  EXPECT_GT(y.r, 100) << str(y);
  EXPECT_GT(y.g, 100) << str(y);
  EXPECT_LT(y.b, 30) << str(y);

  const Rgb sky = at(shot, shot.width() - 3, 2);
  EXPECT_EQ(sky.r, 0) << str(sky);
  EXPECT_EQ(sky.b, 255) << str(sky);

  // The panel: its edge, away from the text, is green; the text lights pixels inside it.
  const Rgb green = at(shot, 11, shot.height() - 1 - 33);
  EXPECT_LT(green.r, 30) << str(green);
  EXPECT_GT(green.g, 180) << str(green);
  EXPECT_LT(green.b, 30) << str(green);
  int white = 0;
  for (int py = shot.height() - 58; py < shot.height() - 8; ++py)
    for (int px = 8; px < 108; ++px)
      if (const Rgb c = at(shot, px, py); c.r > 200 && c.g > 200 && c.b > 200) ++white;
  EXPECT_GT(white, 20);
  // The rounded corner leaves the very corner pixel showing the sky.
  const Rgb corner = at(shot, 8, shot.height() - 1 - 8);
  EXPECT_GT(corner.b, 150) << str(corner);

  if (testing::Test::HasFailure()) shot.writePng(testing::TempDir() + "screenshot_test.png");
}

// A field of resting props of a few looks, as a level has: once they have rested into batches the picture is
// the one drawn prop by prop, in fewer calls; a prop that moves shows in its new place in that same frame.
TEST(ScreenshotTest, RestingPropsDrawnInBatchesLookAsDrawnOneByOne) {
  std::string why;
  auto window = hiddenWindow(160, 120, why);
  if (!window) GTEST_SKIP() << "no window for a screenshot: " << why;

  auto scene = std::make_unique<engine::Scene>("Props");
  auto& cam = scene->createObject("Camera");
  cam.setTag(engine::Camera::kMainCameraTag);
  cam.transform().setLocalPosition({0, 4, -10});
  cam.transform().lookAt(glm::vec3(0, 0, 0));
  cam.addComponent<engine::Camera>();
  scene->createObject("Sun").addComponent<engine::Light>().transform().setLocalEulerAngles({50, -30, 0});
  const std::shared_ptr<engine::Material> looks[] = {
      std::make_shared<engine::Material>("Stone", engine::Color(0.6f, 0.58f, 0.55f)),
      std::make_shared<engine::Material>("Leaves", engine::Color(0.2f, 0.5f, 0.25f))};
  const engine::PrimitiveType shapes[] = {engine::PrimitiveType::Box, engine::PrimitiveType::Sphere,
                                          engine::PrimitiveType::Cone};
  std::vector<engine::GameObject*> props;
  for (int i = 0; i < 12; ++i) {
    auto& prop = scene->createObject("Prop");
    prop.transform().setLocalPosition({-5.0f + static_cast<float>(i % 6) * 2.0f, 0, (i / 6) * 2.5f});
    prop.transform().setLocalEulerAngles({0, i * 25.0f, 0});
    auto& r = prop.addComponent<engine::MeshRenderer>();
    r.setMesh(shapes[i % 3]);
    r.setMaterial(looks[i % 2]);
    props.push_back(&prop);
  }

  engine::GlRenderer renderer;
  renderer.setOffscreen(true);
  auto draw = [&](engine::GlRenderer& r) {
    r.render(scene.get(), nullptr);
    return r.capture();
  };
  const engine::Image oneByOne = draw(renderer);
  const int calls = renderer.stats().drawCalls;
  EXPECT_EQ(calls, 12);
  engine::Image batched = oneByOne;
  for (int frame = 0; frame < engine::StaticBatcher::kRestFrames + 1; ++frame) batched = draw(renderer);
  EXPECT_EQ(renderer.stats().drawCalls, 2);  // a call a look
  // The same picture, give or take a unit of rounding where a vertex is placed by the processor.
  auto differing = [](const engine::Image& a, const engine::Image& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i)
      if (std::abs(int(a.pixels()[i]) - int(b.pixels()[i])) > 1) ++count;
    return count;
  };
  EXPECT_EQ(differing(oneByOne, batched), 0);

  props[4]->transform().setLocalPosition({0, 2, 1});
  const engine::Image moved = draw(renderer);
  engine::GlRenderer fresh;
  fresh.setOffscreen(true);
  EXPECT_EQ(differing(moved, draw(fresh)), 0);
  EXPECT_GT(differing(moved, batched), 0);
  EXPECT_EQ(renderer.stats().drawCalls, 3);  // the moved prop alone
}

// The UI's draws of one look each: where items overlap, the picture is painted in the list's order, and a
// tiled strip drawn in one quad shows the tiles as drawn one by one.
TEST(ScreenshotTest, UiLooksPaintInListOrderAndTileAsTilesDo) {
  std::string why;
  auto window = hiddenWindow(160, 120, why);
  if (!window) GTEST_SKIP() << "no window for a screenshot: " << why;
  engine::GlRenderer renderer;
  renderer.setOffscreen(true);
  auto draw = [&](const engine::UiDrawList& list) {
    renderer.render(nullptr, &list);
    return renderer.capture();
  };
  using engine::Color;
  using engine::Rect;

  // Red below, a green disc over it, then a blue bar and a half-white square over the disc, both plain
  // as the red: they could join the red one's draw only by painting under the disc.
  engine::UiDrawList order;
  order.rect(Rect(10, 10, 60, 60), Color::red());
  order.rect(Rect(30, 30, 40, 40), Color::green(), engine::Sprite::circle(40));
  order.rect(Rect(60, 48, 20, 4), Color(0, 0, 1));
  order.rect(Rect(45, 45, 10, 10), Color(1, 1, 1, 0.5f));
  const engine::Image shot = draw(order);
  auto pixel = [&](int x, int y) {  // screen pixels, y up
    const Rgb c = at(shot, x, shot.height() - 1 - y);
    return glm::ivec3(c.r, c.g, c.b);
  };
  EXPECT_EQ(pixel(15, 15), glm::ivec3(255, 0, 0));
  EXPECT_EQ(pixel(40, 50), glm::ivec3(0, 255, 0));
  const glm::ivec3 mixed = pixel(50, 50);
  EXPECT_NEAR(mixed.r, 128, 2);
  EXPECT_NEAR(mixed.g, 255, 2);
  EXPECT_NEAR(mixed.b, 128, 2);
  EXPECT_EQ(pixel(66, 50), glm::ivec3(0, 0, 255));  // over the disc's edge
  EXPECT_EQ(pixel(76, 50), glm::ivec3(0, 0, 255));

  // A picture with a different colour in every texel, tiled at a scale and place that put the seams
  // between pixels and across them.
  auto image = std::make_shared<engine::Image>(8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      std::uint8_t* p = image->pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 32);
      p[1] = static_cast<std::uint8_t>(y * 40);
      p[2] = static_cast<std::uint8_t>(255 - x * 16 - y * 20);
      p[3] = static_cast<std::uint8_t>(x == 0 ? 128 : 255);
    }
  const auto sprite = std::make_shared<engine::Sprite>(image, Rect(0, 0, 8, 6));
  for (const float scale : {1.0f, 1.5f, 2.25f}) {
    SCOPED_TRACE(scale);
    const glm::vec2 origin(7.25f, 11.5f), size = glm::vec2(8, 6) * scale;
    engine::UiDrawList tiled, tiles;
    tiled.rect(Rect(origin.x, origin.y, size.x * 5, size.y * 3), Color(1, 1, 1, 0.9f), sprite,
               engine::ImageType::Tiled, scale);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 5; ++i)
        tiles.rect(Rect(origin.x + size.x * i, origin.y + size.y * j, size.x, size.y), Color(1, 1, 1, 0.9f),
                   sprite);
    const engine::Image one = draw(tiled);
    EXPECT_EQ(renderer.stats().uiVertices, 6);
    const engine::Image many = draw(tiles);
    int differing = 0;
    for (std::size_t i = 0; i < one.pixels().size(); ++i)
      if (std::abs(int(one.pixels()[i]) - int(many.pixels()[i])) > 1) ++differing;
    EXPECT_EQ(differing, 0);
    if (differing) {
      one.writePng(testing::TempDir() + "tiled_one_quad.png");
      many.writePng(testing::TempDir() + "tiled_tile_by_tile.png");
    }
  }
}

// The UI kept in a picture of its own and laid over the scene looks as the UI drawn straight over it: at
// first, unchanged, and after parts of it moved or changed and only those parts were redrawn.
TEST(ScreenshotTest, UiKeptInItsOwnPictureLooksAsDrawnStraightOverTheScene) {
  std::string why;
  auto window = hiddenWindow(160, 120, why);
  if (!window) GTEST_SKIP() << "no window for a screenshot: " << why;
  auto scene = std::make_unique<engine::Scene>("Behind");
  auto& cam = scene->createObject("Camera");
  cam.setTag(engine::Camera::kMainCameraTag);
  cam.transform().setLocalPosition({0, 0, -6});
  cam.addComponent<engine::Camera>().backgroundColor = engine::Color(0.3f, 0.6f, 0.9f);
  scene->createObject("Sun").addComponent<engine::Light>().transform().setLocalEulerAngles({30, 20, 0});
  box(*scene, "Red", {0.5f, 0, 0}, engine::Color(0.9f, 0.2f, 0.1f));

  using engine::Color;
  using engine::Rect;
  auto ui = [](float x, const char* label, float fade) {
    engine::UiDrawList list;
    list.rect(Rect(4, 4, 152, 34), Color(0.1f, 0.1f, 0.2f, 0.7f), engine::Sprite::roundedRect(8));
    list.rect(Rect(x, 10, 30, 22), Color(1, 0.5f, 0, 0.6f), engine::Sprite::circle(32));
    list.text(Rect(8, 8, 60, 26), label, 14, Color(1, 1, 1, 0.9f));
    list.rect(Rect(40, 50, 60, 40), Color(1, 1, 1, fade));
    list.pushClip(Rect(100, 60, 30, 30));
    list.rect(Rect(90, 50, 60, 60), Color(0, 0.8f, 0.2f, 0.5f), engine::Sprite::circle(32));
    list.popClip();
    return list;
  };
  engine::GlRenderer layered, straight;
  layered.setOffscreen(true);
  straight.setOffscreen(true);
  layered.setUiLayer(true);
  straight.setUiLayer(false);
  // Within a unit or two: the kept picture holds colour times alpha in 8 bits.
  auto worst = [](const engine::Image& a, const engine::Image& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i)
      most = std::max(most, std::abs(int(a.pixels()[i]) - int(b.pixels()[i])));
    return most;
  };
  struct Step {
    float x;
    const char* label;
    float fade;
  };
  for (const Step& step : {Step{40, "12", 0.35f}, Step{40, "12", 0.35f}, Step{90.5f, "12", 0.35f},
                           Step{90.5f, "13", 0.35f}, Step{90.5f, "13", 0.8f}, Step{12, "1234", 0.1f}}) {
    SCOPED_TRACE(std::to_string(step.x) + " " + step.label + " " + std::to_string(step.fade));
    const engine::UiDrawList list = ui(step.x, step.label, step.fade);
    layered.render(scene.get(), &list);
    straight.render(scene.get(), &list);
    const engine::Image kept = layered.capture(), drawn = straight.capture();
    EXPECT_LE(worst(kept, drawn), 2);
    if (worst(kept, drawn) > 2) {
      kept.writePng(testing::TempDir() + "ui_kept.png");
      drawn.writePng(testing::TempDir() + "ui_straight.png");
    }
  }
  // Resized, through a moment of no pixels at all (minimised, on some systems), to a bigger window: the
  // UI's picture grows with it.
  const engine::UiDrawList list = ui(150, "1", 0.5f);
  engine::Screen::setSize(0, 0);
  EXPECT_NO_THROW(layered.render(scene.get(), &list));
  engine::Screen::setSize(200, 150);
  layered.render(scene.get(), &list);
  straight.render(scene.get(), &list);
  EXPECT_LE(worst(layered.capture(), straight.capture()), 2);
  engine::Screen::setSize(160, 120);  // the window's, as other tests find it
}

// A mesh of more triangles than the renderer hands over at once is drawn in pieces: every piece lands, with
// short and with long indices, and each counts as a call.
TEST(ScreenshotTest, AMeshOfManyTrianglesDrawsWholeInPieces) {
  std::string why;
  auto window = hiddenWindow(160, 120, why);
  if (!window) GTEST_SKIP() << "no window for a screenshot: " << why;
  for (const int n : {60, 150}) {
    SCOPED_TRACE(n);
    // An n×n grid of squares across the view, both sides, so that whichever faces the camera shows.
    std::vector<glm::vec3> corners;
    const float step = 16.0f / static_cast<float>(n);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const glm::vec3 a(-8.0f + i * step, -8.0f + j * step, 0),
            b = a + glm::vec3(step, 0, 0), c = a + glm::vec3(step, step, 0), d = a + glm::vec3(0, step, 0);
        corners.insert(corners.end(), {a, b, c, a, c, d, a, c, b, a, d, c});
      }
    auto scene = std::make_unique<engine::Scene>("Grid");
    auto& cam = scene->createObject("Camera");
    cam.setTag(engine::Camera::kMainCameraTag);
    cam.transform().setLocalPosition({0, 0, -8});
    cam.addComponent<engine::Camera>().backgroundColor = engine::Color(0, 0, 1);
    auto& grid = scene->createObject("Grid").addComponent<engine::MeshRenderer>();
    grid.setMesh(std::make_shared<const engine::Mesh>(std::move(corners)));
    grid.setMaterial(std::make_shared<engine::Material>("Red", engine::Color::red()));
    scene->createObject("Sun").addComponent<engine::Light>().transform().setLocalEulerAngles({0, 0, 0});

    engine::GlRenderer renderer;
    renderer.setOffscreen(true);
    renderer.render(scene.get(), nullptr);
    const engine::Image shot = renderer.capture();
    const int triangles = n * n * 4;
    EXPECT_EQ(renderer.stats().drawCalls, (triangles + 3999) / 4000);
    int sky = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (at(shot, x, y).b > 128) ++sky;
    EXPECT_EQ(sky, 0) << "holes in the grid";
    const Rgb c = at(shot, shot.width() / 2, shot.height() / 2);
    EXPECT_GT(c.r, 100) << str(c);
  }
}

// A sunlit grass field on `data`, its main camera at `from` looking at `to`.
struct GrassField {
  GrassField(const engine::TerrainData& data, glm::vec3 from, glm::vec3 to)
      : scene(std::make_unique<engine::Scene>("Field")) {
    auto& cam = scene->createObject("Camera");
    cam.setTag(engine::Camera::kMainCameraTag);
    cam.transform().setLocalPosition(from);
    cam.transform().lookAt(to);
    camera = &cam.addComponent<engine::Camera>();
    scene->createObject("Sun").addComponent<engine::Light>().transform().setLocalEulerAngles({50, -30, 0});
    terrain = &scene->createObject("Ground").addComponent<engine::TerrainRenderer>();
    terrain->terrainData = &data;
    terrain->setMaterial(std::make_shared<engine::Material>("Grass", engine::Color(0.45f, 0.62f, 0.32f)));
  }
  std::unique_ptr<engine::Scene> scene;
  engine::Camera* camera = nullptr;
  engine::TerrainRenderer* terrain = nullptr;
};

// Standing on a terrain and looking along it, most of its tiles are out of view and left out: the picture
// is the one its whole mesh draws.
TEST(ScreenshotTest, TerrainTilesOutOfViewLeaveThePictureAsItWas) {
  std::string why;
  auto window = hiddenWindow(160, 120, why);
  if (!window) GTEST_SKIP() << "no window for a screenshot: " << why;

  engine::TerrainData data = gridTerrain(49, {96, 10, 96}, [](float x, float z) {
    return 0.5f + 0.3f * std::sin(x * 0.5f) * std::cos(z * 0.3f);
  });
  GrassField field(data, {30, 12, 40}, {70, 2, 60});
  field.camera->farClipPlane = 60;
  auto& scene = field.scene;
  auto& ground = field.terrain->gameObject();
  auto& terrain = *field.terrain;

  engine::GlRenderer renderer;
  renderer.setOffscreen(true);
  renderer.setCoarsePixels(0);  // tiles in view as they are
  renderer.render(scene.get(), nullptr);
  const engine::Image tiled = renderer.capture();
  const int drawn = renderer.stats().triangles, whole = terrain.mesh()->triangleCount();
  EXPECT_GT(drawn, 0);
  EXPECT_LT(drawn, whole / 2);

  auto& plain = ground.addComponent<engine::MeshRenderer>();
  plain.setMesh(std::make_shared<const engine::Mesh>(terrain.mesh()->withoutChunks()));
  plain.setMaterial(terrain.material());
  terrain.setEnabled(false);
  renderer.render(scene.get(), nullptr);
  EXPECT_EQ(renderer.stats().triangles, whole);
  EXPECT_TRUE(renderer.capture().pixels() == tiled.pixels());
}

// Looking down across a wide field, the far tiles drawn coarse and the near ones fine: the ground has no
// crack where the two meet, and the picture is the fine one but for a few pixels.
TEST(ScreenshotTest, CoarseFarTilesLeaveNoCrackAndKeepThePicture) {
  std::string why;
  auto window = hiddenWindow(320, 180, why);
  if (!window) GTEST_SKIP() << "no window for a screenshot: " << why;

  engine::TerrainData data = gridTerrain(81, {240, 30, 240}, [](float x, float z) {
    return 0.5f + 0.15f * std::sin(x * 0.35f) * std::cos(z * 0.25f) + 0.005f * std::sin(x * 1.3f + z * 0.9f);
  });
  GrassField field(data, {120, 45, 10}, {120, 0, 40});
  field.camera->farClipPlane = 400;
  field.camera->backgroundColor = engine::Color(0, 0, 1);
  auto& scene = field.scene;

  engine::GlRenderer renderer;
  renderer.setOffscreen(true);
  renderer.setCoarsePixels(0);
  renderer.render(scene.get(), nullptr);
  const engine::Image fine = renderer.capture();
  const int fineTriangles = renderer.stats().triangles;
  renderer.setCoarsePixels(engine::FrameBuilder::kCoarsePixels);
  renderer.render(scene.get(), nullptr);
  const engine::Image mixed = renderer.capture();
  const engine::MeshDraw& d = renderer.lastFrame().opaque.front();
  ASSERT_NE(d.coarse & d.chunks, 0u) << "some tiles coarse";
  ASSERT_NE(d.coarse & d.chunks, d.chunks) << "some fine";
  EXPECT_LT(renderer.stats().triangles, fineTriangles * 3 / 4);

  int sky = 0, changed = 0;
  for (int y = 0; y < mixed.height(); ++y)
    for (int x = 0; x < mixed.width(); ++x) {
      const Rgb a = at(fine, x, y), b = at(mixed, x, y);
      if (a.b > 200 && a.g < 50)
        ADD_FAILURE() << "the fine ground does not fill the view at " << x << "," << y;
      if (b.b > 200 && b.g < 50) ++sky;
      if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 12) ++changed;
    }
  EXPECT_EQ(sky, 0) << "cracks in the ground";
  EXPECT_LT(changed, mixed.width() * mixed.height() / 50);
}

}  // namespace
