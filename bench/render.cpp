// A level-like frame at 1280×720: a 128×128 terrain, 60 prop renderers (a third of them outlined, as in
// the scanning view), a burn mark, a particle burst, a trajectory line and about 40 UI elements. Run under
// a display (xvfb-run -a on a headless machine); the counters give frames a second and draw calls.
// VORLAITH_BENCH_SHOT=FILE.png keeps the last picture of LevelFrame or GameLevel (whichever ran last), to
// compare a change's pictures by.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/DataDir.h"
#include "app/GameSession.h"
#include "app/SceneDrawer.h"
#include "engine/EngineComponents.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshIndexing.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/flow/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameMode.h"
#include "sdk/SdkComponents.h"

namespace {

using engine::Color;

struct Level {
  engine::TerrainData terrain;
  engine::ParticleSystem* explosion = nullptr;
};

std::unique_ptr<engine::Scene> buildLevel(Level& level) {
  auto scene = std::make_unique<engine::Scene>("Level");
  engine::TerrainData& t = level.terrain;
  t.resolution = 128;
  t.size = {128, 18, 128};
  for (int z = 0; z < t.resolution; ++z)
    for (int x = 0; x < t.resolution; ++x)
      t.heights.push_back(0.5f + 0.25f * std::sin(x * 0.09f) * std::cos(z * 0.07f) +
                          0.1f * std::sin(x * 0.31f + z * 0.23f));

  auto& ground = scene->createObject("Terrain");
  auto& terrain = ground.addComponent<engine::TerrainRenderer>();
  terrain.terrainData = &t;
  terrain.setMaterial(std::make_shared<engine::Material>("Grass", Color(0.45f, 0.62f, 0.32f)));

  auto& cam = scene->createObject("Main Camera");
  cam.setTag(engine::Camera::kMainCameraTag);
  cam.transform().setLocalPosition({64, 30, -12});
  cam.transform().lookAt(glm::vec3(64, 6, 70));
  cam.addComponent<engine::Camera>().farClipPlane = 400;
  scene->createObject("Sun").addComponent<engine::Light>().transform().setLocalEulerAngles({50, -30, 0});
  auto& settings = scene->createObject("Render Settings").addComponent<engine::RenderSettings>();
  settings.fog = true;

  const std::shared_ptr<engine::Material> materials[] = {
      std::make_shared<engine::Material>("Stone", Color(0.6f, 0.58f, 0.55f)),
      std::make_shared<engine::Material>("Wood", Color(0.55f, 0.38f, 0.22f)),
      std::make_shared<engine::Material>("Leaves", Color(0.2f, 0.5f, 0.25f)),
      std::make_shared<engine::Material>("Roof", Color(0.7f, 0.25f, 0.2f)),
  };
  auto enemy = std::make_shared<engine::Material>("Enemy", Color(0.7f, 0.2f, 0.2f));
  enemy->emissionColor = Color(0.5f, 0.1f, 0.1f);
  enemy->enableKeyword("_EMISSION");
  const engine::PrimitiveType shapes[] = {engine::PrimitiveType::Box, engine::PrimitiveType::Cylinder,
                                          engine::PrimitiveType::Cone, engine::PrimitiveType::Sphere};
  auto place = [&](engine::GameObject& o, float x, float z, float lift) {
    o.transform().setLocalPosition({x, t.heightAt(x, z) + lift, z});
  };
  // 40 scenery props across the field.
  for (int i = 0; i < 40; ++i) {
    auto& prop = scene->createObject("Prop" + std::to_string(i));
    const float x = 8.0f + static_cast<float>((i * 37) % 112), z = 10.0f + static_cast<float>((i * 53) % 110);
    place(prop, x, z, 1.0f);
    prop.transform().setLocalScale(glm::vec3(1.5f + static_cast<float>(i % 3)));
    auto& r = prop.addComponent<engine::MeshRenderer>();
    r.setMesh(shapes[i % 4]);
    r.setMaterial(materials[i % 4]);
  }
  // 10 figures of two parts each, outlined.
  for (int i = 0; i < 10; ++i) {
    auto& unit = scene->createObject("Unit" + std::to_string(i));
    place(unit, 20.0f + static_cast<float>(i) * 9.0f, 40.0f + static_cast<float>(i % 4) * 12.0f, 1.0f);
    unit.addComponent<engine::Outline>();
    auto& body = scene->createObject("Body", &unit.transform()).addComponent<engine::MeshRenderer>();
    body.setMesh(engine::PrimitiveType::Capsule);
    body.setMaterial(enemy);
    auto& head = scene->createObject("Head", &unit.transform());
    head.transform().setLocalPosition({0, 1.4f, 0});
    head.transform().setLocalScale(glm::vec3(0.7f));
    auto& h = head.addComponent<engine::MeshRenderer>();
    h.setMesh(engine::PrimitiveType::Sphere);
    h.setMaterial(enemy);
  }

  auto& mark = scene->createObject("Burn");
  place(mark, 60, 55, 0.0f);
  mark.transform().setLocalEulerAngles({0, 0, 90});
  mark.addComponent<engine::Decal>().size = 4;
  auto& fx = scene->createObject("Explosion");
  place(fx, 60, 55, 1.0f);
  level.explosion = &fx.addComponent<engine::ParticleSystem>();
  level.explosion->burstCount = 60;
  level.explosion->loop = true;
  level.explosion->startLifetimeMin = level.explosion->startLifetimeMax = 1.0f;
  auto& line = scene->createObject("Trajectory").addComponent<engine::LineRenderer>();
  std::vector<glm::vec3> arc;
  for (int i = 0; i <= 60; ++i) {
    const float s = static_cast<float>(i) / 60.0f;
    arc.push_back({64, 10 + 40 * s * (1 - s) * 4 * 0.5f, 5 + 60 * s});
  }
  line.setPositions(arc);
  line.width = 0.3f;
  return scene;
}

// About 40 UI elements on a canvas: the HUD, the control panel with its sliders and buttons, and ten target
// markers. Canvas units on the 1080×1920 reference, anchored to the corners and edges.
void buildUi(engine::Scene& scene) {
  engine::SpriteSource::define("Tile", engine::Sprite::roundedRect(16));
  auto& canvas = scene.createObject("Canvas");
  canvas.setLayer(engine::Camera::kUiLayer);
  canvas.addComponent<engine::RectTransform>();
  canvas.addComponent<engine::Canvas>();
  auto element = [&](const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size) -> engine::GameObject& {
    auto& o = scene.createObject(name, &parent.transform());
    o.setLayer(engine::Camera::kUiLayer);
    auto& r = o.addComponent<engine::RectTransform>();
    r.setAnchors(anchor, anchor);
    r.setSizeDelta(size);
    r.setAnchoredPosition(position);
    return o;
  };
  auto image = [&](const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, Color color, engine::ImageShape shape) -> engine::GameObject& {
    auto& o = element(name, parent, anchor, position, size);
    auto& i = o.addComponent<engine::UiImage>();
    i.setColor(color);
    i.setShape(shape);
    return o;
  };
  auto label = [&](const std::string& name, engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, const std::string& text, float fontSize, engine::TextAlignment alignment) {
    auto& t = element(name, parent, anchor, position, size).addComponent<engine::Text>();
    t.setText(text);
    t.setFontSize(fontSize);
    t.setAlignment(alignment);
  };
  using engine::ImageShape;
  using engine::TextAlignment;
  auto& hud =
      image("Hud", canvas, {0.5f, 1}, {0, -70}, {2400, 140}, Color(0, 0, 0, 0.5f), ImageShape::Rectangle);
  label("Level", hud, {0, 0.5f}, {250, 0}, {400, 100}, "Level 12", 64, TextAlignment::MiddleLeft);
  label("Targets", hud, {0.5f, 0.5f}, {0, 0}, {400, 100}, "Targets: 4", 56, TextAlignment::MiddleCenter);
  label("Money", hud, {1, 0.5f}, {-250, 0}, {400, 100}, "$ 1250", 64, TextAlignment::MiddleRight);
  for (int i = 0; i < 5; ++i)
    image("Shell" + std::to_string(i), canvas, {0.5f, 1}, {-200.0f + i * 100.0f, -200}, {70, 50},
          Color(1, 0.8f, 0.2f), ImageShape::RoundedRectangle);
  auto& panel = image("ControlPanel", canvas, {0.5f, 0}, {0, 150}, {2400, 300},
                      Color(0.1f, 0.12f, 0.15f, 0.8f), ImageShape::RoundedRectangle);
  for (int i = 0; i < 2; ++i) {
    auto& slot =
        element("Slider" + std::to_string(i), panel, {0.35f, 0.5f}, {0, 60.0f - i * 120.0f}, {1400, 90});
    slot.addComponent<engine::RectMask>();
    auto& strip = image("Strip", slot, {0.5f, 0.5f}, {0, 0}, {2000, 70}, Color(0.8f, 0.8f, 0.8f),
                        ImageShape::Rectangle);
    strip.getComponent<engine::UiImage>()->setSprite("Tile");
    strip.getComponent<engine::UiImage>()->setImageType(engine::ImageType::Tiled);
    image("Knob", slot, {0.5f, 0.5f}, {0, 0}, {80, 80}, Color::white(), ImageShape::Circle);
  }
  const char* buttons[] = {"FIRE", "SCAN", "SHOP"};
  for (int i = 0; i < 3; ++i) {
    auto& b = image(buttons[i], panel, {0.8f, 0.5f}, {i * 190.0f, 0}, {170, 170},
                    i == 0 ? Color(0.9f, 0.3f, 0.2f) : Color(0.3f, 0.5f, 0.9f), ImageShape::RoundedRectangle);
    b.addComponent<engine::Button>();
    label("Label", b, {0.5f, 0.5f}, {0, 0}, {170, 170}, buttons[i], 44, TextAlignment::MiddleCenter);
  }
  for (int i = 0; i < 10; ++i) {
    auto& marker =
        image("Marker" + std::to_string(i), canvas, {0, 0}, {200.0f + i * 190.0f, 600.0f + (i % 3) * 110.0f},
              {56, 56}, Color(1, 0.2f, 0.2f), ImageShape::Circle);
    label("Name", marker, {0.5f, 1}, {0, 30}, {200, 44}, "Enemy", 32, TextAlignment::MiddleCenter);
  }
}

// The level and its UI in a runtime whose frames `renderer` draws, the explosion going.
struct LevelRun {
  explicit LevelRun(engine::Renderer& renderer) : drawer(renderer) {
    auto scene = buildLevel(level);
    buildUi(*scene);
    runtime.setScene(std::move(scene));
    runtime.onRender = [this](engine::Scene& s) { drawer.draw(s); };
    level.explosion->Play();
  }

  Level level;
  engine::Runtime runtime;
  app::SceneDrawer drawer;
};

std::unique_ptr<engine::Window> openWindow(benchmark::State& state, int width = 1280, int height = 720) {
  engine::WindowOptions options;
  options.width = width;
  options.height = height;
  options.visible = false;
  std::string why;
  auto window = engine::Window::open(options, &why);
  if (!window) state.SkipWithError(("no window: " + why).c_str());
  return window;
}

// Processor seconds of the whole process, the driver's own threads included: a software renderer draws on
// worker threads that the benchmark's CPU column does not count.
double processSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A frame of the game as the window shows it: drawn, then presented if it drew. Settling frames must be
// presented too: a software GL queues what is drawn until the swap waits for it, and llvmpipe, once more
// than 64 pieces of work are queued, waits on each new piece before taking the next for the rest of the
// context's life, which takes its drawing threads' overlap with the main thread away from every frame after.
void present(app::GameSession& session, const engine::GlRenderer& renderer, engine::Window& window) {
  session.runtime().frame(1.0f / 60.0f);
  if (renderer.drewLastFrame()) window.swapBuffers();
}

// The floor under LevelFrame: a frame that draws nothing, cleared, copied to the window and swapped the
// same way. LevelFrame's fps over this one's is the share of a frame the picture itself costs.
void EmptyFrame(benchmark::State& state) {
  auto window = openWindow(state);
  if (!window) return;
  engine::GlRenderer renderer;
  renderer.setOffscreen(true);
  engine::UiDrawList nothing;
  const double c0 = processSeconds();
  for (auto _ : state) {
    renderer.render(nullptr, &nothing);
    window->swapBuffers();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["process_cpu_ms_per_frame"] = (processSeconds() - c0) * 1e3 / frames;
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void LevelFrame(benchmark::State& state) {
  auto window = openWindow(state);
  if (!window) return;
  engine::GlRenderer renderer;
  renderer.setOffscreen(true);
  LevelRun run(renderer);
  const double c0 = processSeconds();
  for (auto _ : state) {
    run.runtime.frame(1.0f / 60.0f);
    window->swapBuffers();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["process_cpu_ms_per_frame"] = (processSeconds() - c0) * 1e3 / frames;
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["ui_elements"] = static_cast<double>(run.runtime.scene()->findAll<engine::Graphic>().size());
  state.counters["triangles"] = renderer.stats().triangles;
  state.counters["ui_vertices"] = renderer.stats().uiVertices;
  state.counters["ui_batches"] = static_cast<double>(renderer.lastFrame().uiBatches.size());
  if (const char* shot = std::getenv("VORLAITH_BENCH_SHOT")) renderer.capture().writePng(shot);
  state.counters["width"] = engine::Screen::width();
  state.counters["height"] = engine::Screen::height();
}
BENCHMARK(LevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The same frame gathered by the null renderer: the CPU share of a frame, and what headless runs pay.
void LevelFrameHeadless(benchmark::State& state) {
  engine::Screen::setSize(1280, 720);
  engine::NullRenderer renderer;
  LevelRun run(renderer);
  for (auto _ : state) run.runtime.frame(1.0f / 60.0f);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  engine::Screen::reset();
}
BENCHMARK(LevelFrameHeadless)->Unit(benchmark::kMillisecond);

// The game's own start screen in a portrait window at 60 frames a second of game time: what an ambient frame
// costs. Argument 0 draws every frame whole; 1 draws as the desktop window does, only where the picture
// changed (drawn_share: the frames that changed at all; redrawn_area: the share of the screen they redrew).
// The content folder is the source tree's data/ unless VORLAITH_DATA names another (scripts/idle-cpu's
// copies put another screen first).
void GameScreen(benchmark::State& state) {
  auto window = openWindow(state, 540, 960);
  if (!window) return;
  const char* env = std::getenv("VORLAITH_DATA");
  const std::string data = env && *env ? env : VORLAITH_SOURCE_DATA_DIR;
  engine::registerEngineComponents();
  game::RegisterGameComponents();
  sdk::RegisterSdkComponents();
  app::useContent(data);
  engine::GlRenderer renderer;  // straight into the window, as the game draws
  const bool kept = state.range(0) != 0;
  renderer.setSkipUnchanged(kept);
  renderer.setRedrawChangedArea(kept);
  app::SceneDrawer drawer(renderer);
  app::GameSession session(data);
  session.runtime().onRender = [&](engine::Scene& s) { drawer.draw(s); };
  for (int i = 0; i < 240; ++i) present(session, renderer, *window);  // the screen's entrance
  double drawn = 0, area = 0;
  const double c0 = processSeconds();
  for (auto _ : state) {
    session.runtime().frame(1.0f / 60.0f);
    if (!renderer.drewLastFrame()) continue;
    window->swapBuffers();
    ++drawn;
    const engine::FrameDamage& d = renderer.lastDamage();
    area += d.kind == engine::FrameDamage::Kind::Full
                ? 1.0
                : static_cast<double>(d.width()) * d.height() /
                      (engine::Screen::width() * engine::Screen::height());
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["process_cpu_ms_per_frame"] = (processSeconds() - c0) * 1e3 / frames;
  state.counters["drawn_share"] = drawn / frames;
  state.counters["redrawn_area"] = drawn > 0 ? area / drawn : 0.0;
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  app::GameSession::resetGameStatics();
}
BENCHMARK(GameScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The game's own first level in play, aiming, in a landscape window at 1280×720: the view the frame rate
// goal was first measured in (its draw calls, 183 before batching, are that measurement's 180). Drawn whole
// every frame, straight into the window as the game draws.
void GameLevel(benchmark::State& state) {
  auto window = openWindow(state);
  if (!window) return;
  engine::registerEngineComponents();
  game::RegisterGameComponents();
  sdk::RegisterSdkComponents();
  const std::string data = VORLAITH_SOURCE_DATA_DIR;
  app::useContent(data);
  engine::GlRenderer renderer;
  app::SceneDrawer drawer(renderer);
  app::GameSession session(data);
  session.runtime().onRender = [&](engine::Scene& s) { drawer.draw(s); };
  auto* manager = session.scene().findFirst<game::GameManager>(true);
  for (int i = 0; i < 120; ++i) present(session, renderer, *window);
  manager->StartPlay();
  for (int i = 0; i < 240; ++i) present(session, renderer, *window);  // the camera has arrived
  if (manager->currentGameMode() != manager->inGameMode()) {
    state.SkipWithError("the level did not start");
    app::GameSession::resetGameStatics();
    return;
  }
  const double c0 = processSeconds();
  for (auto _ : state) {
    session.runtime().frame(1.0f / 60.0f);
    window->swapBuffers();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["process_cpu_ms_per_frame"] = (processSeconds() - c0) * 1e3 / frames;
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  if (const char* shot = std::getenv("VORLAITH_BENCH_SHOT")) renderer.capture().writePng(shot);
  app::GameSession::resetGameStatics();
}
BENCHMARK(GameLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Indexing the level's terrain for the GPU, once per mesh made (a browser build does it in wasm).
void IndexTerrain(benchmark::State& state) {
  Level level;
  buildLevel(level);
  const engine::Mesh mesh = engine::Mesh::terrain(level.terrain);
  std::size_t vertices = 0;
  for (auto _ : state) {
    const engine::IndexedMesh indexed = engine::indexFlatShaded(mesh.vertices());
    vertices = indexed.vertices.size();
    benchmark::DoNotOptimize(indexed.indices.data());
  }
  state.counters["corners"] = static_cast<double>(mesh.vertices().size());
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(IndexTerrain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
