/*
 * Builds render frames from small scenes and checks what lands in them: opaque and blended meshes,
 * outlines, lines, decals, particles, UI vertices, light, fog and the count of culled objects. A
 * test changes the scene, calls `build` and reads the shared frame, which the next build
 * overwrites. Later tests compare whole frames, among them those of a long-lived builder with
 * those of a fresh one after each scene change. The terrain tests read the tile masks of the
 * ground's draw, checking visible tiles against a triangle-by-triangle clip and following which
 * tiles turn coarse. The null renderer serves to check the counts reported for a rendered scene.
 */
#include "engine/render/FrameBuilder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"
#include "support/GridTerrain.h"

namespace {

using engine::Color;

// A camera at the origin looking along +Z, and helpers to put things in front of it.
class FrameBuilderTest : public ::testing::Test {
 protected:
  // Members are initialized in the order of their declaration, so the atlas has to stay declared
  // above the builder that is given it here.
  FrameBuilderTest() : builder(atlas) {
    camera = &scene.createObject("Camera").addComponent<engine::Camera>();
  }

  // With a parent, `position` is local to that parent. Without a material the renderer is handed a
  // null one, and it is still drawn.
  engine::MeshRenderer& box(const char* name, glm::vec3 position,
                            std::shared_ptr<engine::Material> material = nullptr,
                            engine::Transform* parent = nullptr) {
    auto& object = scene.createObject(name, parent);
    object.transform().setLocalPosition(position);
    auto& r = object.addComponent<engine::MeshRenderer>();
    r.setMesh(engine::PrimitiveType::Box);
    r.setMaterial(std::move(material));
    return r;
  }
  // A ground object at `position` drawing `data`, which must outlive it.
  engine::TerrainRenderer& ground(engine::TerrainData& data, glm::vec3 position) {
    auto& object = scene.createObject("Ground");
    object.transform().setLocalPosition(position);
    auto& terrain = object.addComponent<engine::TerrainRenderer>();
    terrain.terrainData = &data;
    return terrain;
  }
  // Returns the fixture's own frame, so a reference taken from an earlier build shows the newer
  // contents or may no longer be valid. Tests that need an older picture keep a separate frame.
  const engine::RenderFrame& build(const engine::UiDrawList* ui = nullptr) {
    builder.build(&scene, ui, 1080, 1920, frame);
    return frame;
  }

  engine::Scene scene;
  engine::Camera* camera = nullptr;
  engine::TextureAtlas atlas{256};
  engine::FrameBuilder builder;
  engine::RenderFrame frame;
};

TEST_F(FrameBuilderTest, DrawsWhatIsInViewAndActive) {
  box("Ahead", {0, 0, 10});
  box("Behind", {0, 0, -10});
  box("FarRight", {500, 0, 10});
  box("Hidden", {0, 1, 10}).gameObject().setActive(false);
  box("Off", {0, 2, 10}).setEnabled(false);
  auto& parent = scene.createObject("Parent");
  box("UnderInactive", {0, 3, 10}, nullptr, &parent.transform());
  parent.setActive(false);
  build();
  ASSERT_EQ(frame.opaque.size(), 1u);
  EXPECT_NEAR(frame.opaque[0].model[3].z, 10.0f, 1e-5f);
  // Only "Behind" and "FarRight" are counted as culled. The inactive, disabled and parented boxes
  // are left out before the view test and do not add to the count.
  EXPECT_EQ(frame.culled, 2);
  EXPECT_EQ(frame.drawCalls(), 1);
}

TEST_F(FrameBuilderTest, ChildrenDrawAtTheirWorldPlacement) {
  auto& parent = box("Parent", {0, 0, 10});
  parent.transform().setLocalScale(glm::vec3(2.0f));
  // The parent's scale of 2 doubles the child's offset of 1, so it ends up at x = 2, beside the
  // parent at z = 10.
  box("Child", {1, 0, 0}, nullptr, &parent.transform());
  build();
  ASSERT_EQ(frame.opaque.size(), 2u);
  bool found = false;
  for (const auto& d : frame.opaque)
    if (glm::length(glm::vec3(d.model[3]) - glm::vec3(2, 0, 10)) < 1e-5f) found = true;
  EXPECT_TRUE(found);
}

TEST_F(FrameBuilderTest, TheUiLayerIsLeftToTheCanvasUnlessTheCameraAsksForIt) {
  box("OnUi", {0, 0, 10}).gameObject().setLayer(engine::Camera::kUiLayer);
  build();
  EXPECT_TRUE(frame.opaque.empty());
  // The default mask leaves the UI layer out; with all layers in the mask the same box is drawn.
  camera->cullingMask = engine::LayerMask::all();
  build();
  EXPECT_EQ(frame.opaque.size(), 1u);
}

TEST_F(FrameBuilderTest, EmissionFollowsTheSharedMaterialsKeyword) {
  auto material = std::make_shared<engine::Material>("Unit", Color(0.2f, 0.3f, 0.4f));
  material->emissionColor = Color(0.9f, 0.1f, 0.0f);
  box("A", {0, 0, 10}, material);
  box("B", {1, 0, 10}, material);
  build();
  // An emission colour alone has no effect; until the keyword is enabled the draws carry zero.
  for (const auto& d : frame.opaque) EXPECT_EQ(d.emission, glm::vec3(0.0f));
  // Both boxes hold the same material, so one change here must reach both draws at the next build,
  // without touching either renderer.
  material->enableKeyword("_EMISSION");
  EXPECT_TRUE(material->isKeywordEnabled("_EMISSION"));
  build();
  for (const auto& d : frame.opaque) {
    EXPECT_EQ(d.emission, glm::vec3(0.9f, 0.1f, 0.0f));
    EXPECT_EQ(d.color, glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
  }
  material->disableKeyword("_EMISSION");
  build();
  for (const auto& d : frame.opaque) EXPECT_EQ(d.emission, glm::vec3(0.0f));
}

TEST_F(FrameBuilderTest, BlendedMaterialsDrawAfterOpaqueOnesFarthestFirst) {
  // The alpha of 0.5 is what sends these boxes to the blended list.
  auto glass = std::make_shared<engine::Material>("Glass", Color(1, 1, 1, 0.5f));
  box("Near", {0, 0, 5}, glass);
  box("Far", {0, 0, 30}, glass);
  box("Solid", {0, 0, 10});
  build();
  ASSERT_EQ(frame.opaque.size(), 1u);
  ASSERT_EQ(frame.transparent.size(), 2u);
  // The box at depth 30 comes before the one at 5, so that nearer glass blends over what lies
  // behind it.
  EXPECT_GT(frame.transparent[0].distance, frame.transparent[1].distance);
}

TEST_F(FrameBuilderTest, OutlineCoversTheRenderersBelowItWhileEnabled) {
  auto& unit = scene.createObject("Unit");
  unit.transform().setLocalPosition({0, 0, 10});
  auto& outline = unit.addComponent<engine::Outline>();
  outline.color = Color::red();
  box("Body", {0, 0, 0}, nullptr, &unit.transform());
  box("Head", {0, 1, 0}, nullptr, &unit.transform());
  // Stands beside the unit but not below it in the hierarchy, so it gets no outline.
  box("Bystander", {2, 0, 10});
  build();
  ASSERT_EQ(frame.outlines.size(), 2u);
  EXPECT_EQ(frame.outlines[0].color, glm::vec4(1, 0, 0, 1));
  // Three boxes plus two outlines, each a draw of its own.
  EXPECT_EQ(frame.drawCalls(), 5);
  // The colour is read afresh at each build, so changing the field is enough and no renderer needs
  // touching.
  outline.color = Color::green();
  build();
  EXPECT_EQ(frame.outlines[1].color, glm::vec4(0, 1, 0, 1));
  outline.setEnabled(false);
  build();
  EXPECT_TRUE(frame.outlines.empty());
}

TEST_F(FrameBuilderTest, SunAndSceneSettingsReachTheFrame) {
  auto& sun = scene.createObject("Sun");
  sun.transform().setLocalEulerAngles({90, 0, 0});  // pointing straight down
  auto& light = sun.addComponent<engine::Light>();
  light.color = Color(1, 0.5f, 0.5f);
  light.intensity = 2;
  auto& settings = scene.createObject("Settings").addComponent<engine::RenderSettings>();
  settings.fog = true;
  settings.fogStartDistance = 10;
  settings.fogEndDistance = 90;
  settings.ambientLight = Color(0.1f, 0.2f, 0.3f);
  camera->backgroundColor = Color(0.5f, 0.6f, 0.7f);
  build();
  // The frame stores the direction towards the light, the opposite of where the light points, so a
  // sun aimed straight down gives straight up.
  EXPECT_LT(glm::length(frame.toLight - glm::vec3(0, 1, 0)), 1e-5f);
  // Colour and intensity arrive already multiplied: (1, 0.5, 0.5) × 2 = (2, 1, 1).
  EXPECT_EQ(frame.lightColor, glm::vec3(2, 1, 1));
  EXPECT_TRUE(frame.fog);
  EXPECT_EQ(frame.fogStart, 10);
  EXPECT_EQ(frame.fogEnd, 90);
  EXPECT_EQ(frame.ambient, glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(frame.clearColor, Color(0.5f, 0.6f, 0.7f));
}

TEST_F(FrameBuilderTest, LinesDecalsAndParticlesBecomeQuads) {
  auto& line = scene.createObject("Path").addComponent<engine::LineRenderer>();
  line.setPositions({{0, 0, 5}, {1, 0, 6}, {2, 1, 7}});
  line.width = 0.2f;
  auto& single = scene.createObject("Dot").addComponent<engine::LineRenderer>();
  // A line with one point has no segment and must add no vertices.
  single.setPositions({{0, 0, 5}});

  auto& mark = scene.createObject("Burn");
  mark.transform().setLocalPosition({0, -1, 8});
  mark.transform().setLocalEulerAngles({0, 0, 90});  // +X turned onto +Y: lying on flat ground
  mark.addComponent<engine::Decal>().size = 3;

  auto& fx = scene.createObject("Fx").addComponent<engine::ParticleSystem>();
  fx.burstCount = 7;
  // The scene is begun before the effect is played, and the burst has to be alive by the time the
  // frame is built.
  scene.begin();
  fx.Play();
  build();
  // Three points make two segments, and each is a quad of two triangles, so 12 vertices in all.
  EXPECT_EQ(frame.lines.size(), 2u * 6u);
  // Only the first segment is checked. Corners 1, 2 and 4 belong to its far end and the others to
  // its near end, and the width of 0.2 puts each of them 0.1 away.
  for (std::size_t i = 0; i < 6; ++i) {
    // Each ribbon corner is half the width from the line.
    const glm::vec3 point = i == 1 || i == 2 || i == 4 ? glm::vec3(1, 0, 6) : glm::vec3(0, 0, 5);
    EXPECT_NEAR(glm::length(frame.lines[i].position - point), 0.1f, 1e-4f);
  }
  ASSERT_EQ(frame.decals.size(), 6u);
  for (const auto& v : frame.decals) {
    EXPECT_NEAR(v.position.y, -1.0f, 0.05f);  // flat on the ground, a hair above it
    // The larger of the two offsets is 1.5 exactly on the border of a square 3 units wide centred
    // on the mark, so this holds for the corners whichever way the decal is turned.
    EXPECT_NEAR(std::max(std::abs(v.position.x), std::abs(v.position.z - 8)), 1.5f, 1e-4f);
  }
  EXPECT_EQ(frame.particles.size(), 7u * 6u);
  // The ribbon, the decal and the burst together cost three draws; the single-point line adds
  // none.
  EXPECT_EQ(frame.drawCalls(), 3);
}

TEST_F(FrameBuilderTest, WithoutACameraOnlyTheUiIsDrawn) {
  box("Ahead", {0, 0, 10});
  // The fixture's `camera` pointer dangles once the destroyed objects are flushed, so nothing
  // after this may use it.
  scene.destroy(camera->gameObject());
  scene.flushDestroyed();
  engine::UiDrawList ui;
  ui.rect(engine::Rect(0, 0, 10, 10), Color::white());
  build(&ui);
  EXPECT_FALSE(frame.hasCamera);
  EXPECT_TRUE(frame.opaque.empty());
  EXPECT_EQ(frame.ui.size(), 6u);
  EXPECT_EQ(frame.drawCalls(), 1);
}

TEST_F(FrameBuilderTest, AnOpaqueFullScreenPanelHidesTheWorld) {
  box("Ahead", {0, 0, 10});
  struct Case {
    const char* what;
    engine::Rect rect;
    float alpha;
    bool clipped;
    bool hides;
  };
  // The panel hides the world only when it is opaque, unclipped and covers each edge. One that
  // stops at 1919 of 1920 still leaves a row of pixels to show.
  const Case cases[] = {
      {"a plain opaque panel over the screen", {0, 0, 1080, 1920}, 1.0f, false, true},
      {"bigger than the screen", {-10, -10, 1200, 2000}, 1.0f, false, true},
      {"a backdrop that lets the world through", {0, 0, 1080, 1920}, 0.6f, false, false},
      {"a pixel short of the top", {0, 0, 1080, 1919}, 1.0f, false, false},
      {"cut by a clip", {0, 0, 1080, 1920}, 1.0f, true, false},
  };
  for (const Case& c : cases) {
    engine::UiDrawList ui;
    // The clip has to be pushed before the rectangle is added to apply to it; it cuts a panel that
    // would otherwise cover the screen down to 500 × 500.
    if (c.clipped) ui.pushClip(engine::Rect(0, 0, 500, 500));
    ui.rect(c.rect, Color(0.2f, 0.4f, 0.3f, c.alpha));
    if (c.clipped) ui.popClip();
    build(&ui);
    // The box ahead is in view in each case, so an empty list can only come from the panel hiding
    // the world.
    EXPECT_EQ(frame.opaque.empty(), c.hides) << c.what;
    EXPECT_FALSE(frame.ui.empty()) << c.what;
  }
}

TEST_F(FrameBuilderTest, TheSameSceneBuildsTheSamePictureAndAnyChangeShows) {
  auto& ahead = box("Ahead", {0, 0, 10});
  engine::UiDrawList ui;
  ui.text(engine::Rect(0, 0, 300, 50), "Level 1", 40, Color::white());
  // Kept apart from the fixture's frame, which `build` overwrites on each call below.
  engine::RenderFrame first;
  builder.build(&scene, &ui, 1080, 1920, first);
  EXPECT_TRUE(build(&ui) == first);
  // Even a shift of a hundredth of a unit must make the frames differ, and moving back must make
  // them equal again, so equality depends on the contents and not on how often the scene was
  // built.
  ahead.transform().setLocalPosition({0, 0.01f, 10});
  EXPECT_FALSE(build(&ui) == first);
  ahead.transform().setLocalPosition({0, 0, 10});
  EXPECT_TRUE(build(&ui) == first);
  engine::UiDrawList other;
  other.text(engine::Rect(0, 0, 300, 50), "Level 2", 40, Color::white());
  EXPECT_FALSE(build(&other) == first);
  // Same scene and UI, but a screen one pixel shorter counts as another picture.
  builder.build(&scene, &ui, 1080, 1919, frame);
  EXPECT_FALSE(frame == first);
}

// The builder keeps what it walks between frames; after each change its frame must be the one a builder
// meeting the scene for the first time makes.
TEST_F(FrameBuilderTest, AKeptWalkFollowsEveryChangeOfTheScene) {
  auto glass = std::make_shared<engine::Material>("Glass", Color(1, 1, 1, 0.5f));
  auto& unit = scene.createObject("Unit");
  unit.transform().setLocalPosition({0, 0, 10});
  auto& outline = unit.addComponent<engine::Outline>();
  auto& body = box("Body", {0, 0, 0}, nullptr, &unit.transform());
  auto& pane = box("Pane", {1, 0, 0}, glass, &unit.transform());
  auto& loose = box("Loose", {-2, 0, 12});
  auto& group = scene.createObject("Group");
  box("Inside", {0, 2, 9}, nullptr, &group.transform());
  // Set by the "new object" step and used by later ones, so those steps rely on the order of the
  // list.
  engine::GameObject* spare = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The changes pile up: each step starts from the scene the previous one left, and the fixture's
  // builder lives through them all. Putting a step elsewhere changes what the later ones test, and
  // none may touch `pane` after it is destroyed.
  const std::vector<Step> steps = {
      {"as built", [] {}},
      {"group hidden", [&] { group.setActive(false); }},
      {"group shown", [&] { group.setActive(true); }},
      {"renderer off", [&] { body.setEnabled(false); }},
      {"renderer on", [&] { body.setEnabled(true); }},
      {"outline off", [&] { outline.setEnabled(false); }},
      {"outline on", [&] { outline.setEnabled(true); }},
      {"moved under the outline", [&] { loose.transform().setParent(&unit.transform()); }},
      {"parent moved",
       [&] {
         unit.transform().setLocalPosition({0, 1, 11});
       }},
      {"sibling order", [&] { pane.transform().setAsFirstSibling(); }},
      {"layer left out", [&] { loose.gameObject().setLayer(engine::Camera::kUiLayer); }},
      {"new object",
       [&] {
         spare = &box("Spare", {0, -1, 8}, glass).gameObject();
       }},
      {"second renderer on an object",
       [&] { spare->addComponent<engine::MeshRenderer>().setMesh(engine::PrimitiveType::Sphere); }},
      {"light added", [&] { group.addComponent<engine::Light>().color = Color(1, 0, 0); }},
      {"object destroyed",
       [&] {
         scene.destroy(pane.gameObject());
         scene.flushDestroyed();
       }},
      {"marked for destroying", [&] { scene.destroy(*spare); }},
  };
  for (const Step& step : steps) {
    step.change();
    build();
    // Has no earlier walk to reuse, so its frame is the reference. It shares the atlas with the
    // kept builder, so both work from the same one.
    engine::FrameBuilder fresh(atlas);
    engine::RenderFrame expected;
    fresh.build(&scene, nullptr, 1080, 1920, expected);
    EXPECT_TRUE(frame == expected) << step.what;
  }
}

// Whether any part of the triangle lies in the view: the triangle clipped in clip space by each side.
bool reachesView(const glm::mat4& viewProjection, const glm::vec3 (&corners)[3]) {
  std::vector<glm::vec4> poly;
  for (const glm::vec3& c : corners) poly.push_back(viewProjection * glm::vec4(c, 1.0f));
  // Sides come in pairs for x, y and z: an even side keeps p[axis] >= -w and an odd one p[axis] <=
  // w. The loop stops early once nothing is left of the triangle.
  for (int side = 0; side < 6 && !poly.empty(); ++side) {
    const int axis = side / 2;
    const float sign = side % 2 ? -1.0f : 1.0f;
    auto inside = [&](const glm::vec4& p) { return p.w + sign * p[axis]; };  // >= 0 inside
    std::vector<glm::vec4> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      // The index wraps round, so the edge from the last corner back to the first is clipped too.
      const glm::vec4 &a = poly[i], &b = poly[(i + 1) % poly.size()];
      const float da = inside(a), db = inside(b);
      if (da >= 0.0f) out.push_back(a);
      // The edge crosses the side, so the crossing point joins the outline. With da = 1 and db =
      // -3 it lies 1 / (1 + 3) = 0.25 of the way from a to b. The signs differ here, so the
      // divisor cannot be zero.
      if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    poly.swap(out);
  }
  return !poly.empty();
}

// A terrain in 64 tiles, seen from many places: every tile with a piece of a triangle in the view is drawn,
// and only the triangles of the tiles drawn are counted.
TEST_F(FrameBuilderTest, TerrainTilesTouchingTheViewAreKept) {
  engine::TerrainData data = gridTerrain(17, {32, 6, 32}, [](float x, float z) {
    return 0.5f + 0.5f * std::sin(x * 0.8f) * std::cos(z * 0.5f);
  });
  engine::TerrainRenderer& terrain = ground(data, {-16, -2, 0});
  const engine::Mesh& mesh = *terrain.mesh();
  // The tile sets are 64-bit masks with one bit per tile, so this ground uses each bit, and a mask
  // of all ones means it is kept whole.
  ASSERT_EQ(mesh.chunks().size(), 64u);
  const glm::mat4 world = terrain.gameObject().transform().localToWorldMatrix();

  int views = 0, partial = 0, culledWhole = 0;
  for (int i = 0; i < 60; ++i) {
    // Places round and over the ground, looking at points on and off it.
    const float a = static_cast<float>(i) * 2.39996f;
    const glm::vec3 from(std::cos(a) * (6.0f + static_cast<float>(i % 7) * 5.0f),
                         1.0f + static_cast<float>(i % 5) * 4.0f, 16.0f + std::sin(a) * 24.0f);
    const glm::vec3 to(std::sin(a * 3.0f) * 20.0f, static_cast<float>(i % 3) - 1.0f,
                       16.0f + std::cos(a * 2.0f) * 24.0f);
    camera->transform().setLocalPosition(from);
    camera->transform().lookAt(to);
    // The far plane steps through 20, 35, 50 and 65, so some views cut the ground off in the
    // distance.
    camera->farClipPlane = 20.0f + static_cast<float>(i % 4) * 15.0f;
    build();
    SCOPED_TRACE("view " + std::to_string(i));
    // Both stay zero when the ground has no draw in the frame, which stands for all tiles being
    // culled.
    std::uint64_t kept = 0;
    int triangles = 0;
    for (const engine::MeshDraw& d : frame.opaque)
      if (d.mesh.get() == &mesh) {
        kept = d.chunks;
        triangles = mesh.triangleCount(d.chunks, d.coarse);
      }
    std::uint64_t touching = 0;
    const auto& v = mesh.vertices();
    for (std::size_t c = 0; c < mesh.chunks().size(); ++c) {
      const engine::Mesh::Chunk& chunk = mesh.chunks()[c];
      for (int t = chunk.firstTriangle; t < chunk.firstTriangle + chunk.triangleCount; ++t) {
        glm::vec3 corners[3];
        // Vertices are stored three to a triangle, so triangle t owns entries t * 3 to t * 3 + 2;
        // they are moved to world space before clipping.
        for (int k = 0; k < 3; ++k)
          corners[k] = glm::vec3(world * glm::vec4(v[static_cast<std::size_t>(t * 3 + k)].position, 1.0f));
        if (reachesView(frame.viewProjection, corners)) {
          touching |= std::uint64_t{1} << c;
          // One visible triangle is enough to require the tile, so the rest of it need not be
          // tested.
          break;
        }
      }
    }
    // Tiles may be kept without a visible triangle, but none with one may be missing. Comparing
    // for equality would wrongly demand an exact test.
    EXPECT_EQ(kept & touching, touching);
    if (touching) ++views;
    if (kept && kept != ~std::uint64_t{0}) ++partial;
    if (!kept) {
      ++culledWhole;
      // The ground is the only renderer in the scene, and dropping it counts as one culled object
      // however many tiles it has.
      EXPECT_EQ(frame.culled, 1);
    }
    // Renders the same scene on its own, so its triangle count must match the one worked out from
    // this frame's masks, including zero when the ground is culled.
    engine::NullRenderer counter;
    counter.render(&scene, nullptr);
    EXPECT_EQ(counter.stats().triangles, triangles);
  }
  // The places must have shown the ground whole, in part and not at all.
  EXPECT_GT(views, 30);
  EXPECT_GT(partial, 20);
  EXPECT_GT(culledWhole, 0);
}

// Tiles far enough off that their coarse faces would stray less than the allowed pixels are drawn coarse;
// coming closer, or a sharper view, brings them back fine.
TEST_F(FrameBuilderTest, FarTerrainTilesAreDrawnCoarse) {
  engine::TerrainData data = gridTerrain(81, {240, 30, 240}, [](float x, float z) {
    return 0.5f + 0.05f * std::sin(x * 0.3f) * std::cos(z * 0.2f);
  });
  const engine::Mesh& mesh = *ground(data, {-120, -15, 0}).mesh();
  camera->farClipPlane = 400;
  auto draw = [&]() -> const engine::MeshDraw& {
    // Each call rebuilds the shared frame, so a draw returned earlier must not be used after the
    // next call.
    build();
    for (const engine::MeshDraw& d : frame.opaque)
      if (d.mesh.get() == &mesh) return d;
    ADD_FAILURE() << "the ground is not drawn";
    return frame.opaque.front();
  };
  // Which of the kept tiles went coarse, nearest first by the near edge of their rows.
  auto coarseRows = [&](const engine::MeshDraw& d) {
    // Tiles are numbered row by row, eight to a row, so tile 19 falls in row 19 / 8 = 2.
    std::vector<int> rows(8, 0);
    for (int i = 0; i < 64; ++i)
      if (d.coarse >> i & 1u) ++rows[static_cast<std::size_t>(i / 8)];
    return rows;
  };

  camera->transform().setLocalPosition({0, 8, -5});
  camera->transform().lookAt(glm::vec3(0, 0, 120));
  const engine::MeshDraw& d = draw();
  EXPECT_EQ(d.coarse & ~d.chunks, 0u) << "only tiles in view";
  const std::vector<int> rows = coarseRows(d);
  EXPECT_EQ(rows.front(), 0) << "the tiles underfoot stay fine";
  EXPECT_GT(rows.back(), 0) << "the far ones go coarse";
  // The camera looks along the rows, so the number of coarse tiles may only stay level or rise
  // with distance.
  for (std::size_t r = 1; r < rows.size(); ++r) EXPECT_GE(rows[r], rows[r - 1]) << "row " << r;
  // Leaving out the coarse mask counts the same tiles all fine, so coarse tiles must really save
  // triangles.
  EXPECT_LT(mesh.triangleCount(d.chunks, d.coarse), mesh.triangleCount(d.chunks));
  // Copied out now, because the next `draw` rebuilds the frame that `d` refers into.
  const std::uint64_t wide = d.coarse;

  // A narrow view makes the same tiles larger on screen: of those it keeps, fewer go coarse.
  camera->fieldOfView = 10;
  const engine::MeshDraw& narrow = draw();
  // The wide mask is first cut down to the tiles the narrow view keeps. Otherwise fewer coarse
  // tiles could just mean fewer tiles in view.
  EXPECT_LT(std::popcount(narrow.coarse), std::popcount(wide & narrow.chunks));
  camera->fieldOfView = 60;

  // Walking out over the far tiles brings those underfoot back fine.
  camera->transform().setLocalPosition({0, 8, 200});
  // The shifted mask picks bits 56 to 63, the farthest row. None of the tiles there that were
  // coarse from the first place may still be coarse from here.
  EXPECT_EQ(draw().coarse & wide & (std::uint64_t{0xFF} << 56), 0u);

  // With no error allowed on screen, no tile may go coarse at any distance.
  builder.setCoarsePixels(0);
  EXPECT_EQ(draw().coarse, 0u);
}

TEST(NullRendererTest, CountsTheFrameWithoutGl) {
  engine::Scene scene;
  scene.createObject("Camera").addComponent<engine::Camera>();
  auto& object = scene.createObject("Ball");
  object.transform().setLocalPosition({0, 0, 5});
  object.addComponent<engine::MeshRenderer>().setMesh(engine::PrimitiveType::Sphere);
  engine::UiDrawList ui;
  ui.text(engine::Rect(0, 0, 300, 50), "Level 12", 40, Color::white());
  engine::NullRenderer renderer;
  renderer.render(&scene, &ui);
  EXPECT_EQ(renderer.stats().meshDraws, 1);
  EXPECT_EQ(renderer.stats().triangles,
            engine::Mesh::primitive(engine::PrimitiveType::Sphere)->triangleCount());
  // One draw for the ball and one for the text.
  EXPECT_EQ(renderer.stats().drawCalls, 2);
  // "Level 12" has eight characters, but the space makes no quad, so 7 quads × 6 vertices = 42.
  EXPECT_EQ(renderer.stats().uiVertices, 7 * 6);  // one quad a visible glyph
}

}  // namespace
