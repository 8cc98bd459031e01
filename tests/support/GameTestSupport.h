#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/services/Services.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/Text.h"
#include "game/flow/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelAnalytics.h"
#include "game/mortar/Mortar.h"
#include "game/mortar/PlayerJoystick.h"
#include "game/tutorials/AimingHorisontalTutorial.h"
#include "game/tutorials/AimingVerticalTutorial.h"
#include "game/tutorials/BattleTutorial.h"
#include "game/tutorials/BulletShopTutorial.h"
#include "game/tutorials/DragTutorial.h"
#include "game/tutorials/InnerBulletBuyTutorial.h"
#include "game/tutorials/InnerUpgradeTutorial.h"
#include "game/tutorials/ScanningTutorial.h"
#include "game/tutorials/ShootTutorial.h"
#include "support/SceneLookup.h"

namespace gametest {

inline std::string FlowData() {
  return VORLAITH_FIXTURES_DIR "/flow";
}

// A fresh run of the game: empty store, no subscribers on the static events, flags down, and the fixture
// scene loaded from tests/fixtures/flow. Level events the game reports are recorded in order.
class GameTest : public ::testing::Test {
 protected:
  using LevelEvents = game::LevelAnalytics::LevelEvents;
  struct LevelEvent {
    LevelEvents type;
    int level;
    bool operator==(const LevelEvent&) const = default;
  };

  void SetUp() override {
    engine::registerEngineComponents();
    game::RegisterGameComponents();
    engine::Time::reset();
    engine::Input::instance().reset();
    engine::Prefs::reset();
    engine::Services::reset();
    engine::DataLibrary::instance().clear();
    previousDataDir_ = engine::Resources::dataDir();
    engine::Resources::setDataDir(FlowData());
    engine::RenderAssets::defineMaterial("tank_paint", paint);
    engine::RenderAssets::defineMaterial("marker_red", red);
    engine::RenderAssets::defineMaterial("marker_green", green);
    // One tile of the sliders' scale, 20 pixels wide.
    engine::SpriteSource::define("scale_tile", engine::Sprite::circle(20));
    ResetStatics();
    game::LevelAnalytics::onLevelEvent.clear();
    game::LevelAnalytics::onLevelEvent.subscribe([this](int type, int level) {
      levelEvents.push_back({static_cast<LevelEvents>(type), level});
    });
  }

  void TearDown() override {
    runtime_.reset();
    ResetStatics();
    game::LevelAnalytics::onLevelEvent.clear();
    engine::Resources::setDataDir(previousDataDir_);
    engine::DataLibrary::instance().clear();
    engine::RenderAssets::clear();
    engine::SpriteSource::clear();
    engine::Prefs::reset();
    engine::Services::reset();
    engine::Input::instance().reset();
    engine::Time::reset();
  }

  // Loads and begins a fixture scene: creation steps run now.
  void Load(const std::string& scene = "scenes/flow.json") {
    runtime_->setScene(engine::SceneLoader(FlowData()).load(scene));
  }

  // Quits and starts the game again on the same store: a new scene from the same data, statics fresh.
  void Restart(const std::string& scene = "scenes/flow.json") {
    runtime_.reset();
    ResetStatics();
    runtime_ = NewRuntime();
    Load(scene);
  }

  engine::Scene& scene() const { return *runtime_->scene(); }

  engine::GameObject& Object(const std::string& path) const { return ObjectAt(scene(), path); }

  template <class T>
  T& Get(const std::string& path) const {
    return ComponentAt<T>(scene(), path);
  }

  std::string Text(const std::string& path) const { return Get<engine::Text>(path).text(); }

  // Runs frames of 1/60 s of engine time.
  void Advance(float seconds) {
    const float step = 1.0f / 60.0f;
    for (float t = 0.0f; t < seconds - 1e-4f; t += step) runtime_->frame(step);
  }

  // The game's static flags and events as a fresh run has them.
  static void ResetStatics() { game::ResetGameStatics(); }

  std::vector<LevelEvent> levelEvents;
  // The material the fixture's tank glows with in the scanning view.
  std::shared_ptr<engine::Material> paint = std::make_shared<engine::Material>();
  // The trajectory preview's marker materials.
  std::shared_ptr<engine::Material> red = std::make_shared<engine::Material>("marker_red");
  std::shared_ptr<engine::Material> green = std::make_shared<engine::Material>("marker_green");

 private:
  // Input is latched at the start of every frame, as the app does.
  static std::unique_ptr<engine::Runtime> NewRuntime() {
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->onInput = [] { engine::Input::instance().beginFrame(); };
    return runtime;
  }

  std::unique_ptr<engine::Runtime> runtime_ = NewRuntime();
  std::string previousDataDir_;
};

}  // namespace gametest
