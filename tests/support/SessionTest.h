#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/LevelEventBridge.h"
#include "engine/EngineComponents.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/services/Services.h"
#include "engine/ui/SpriteSource.h"
#include "game/flow/GameComponents.h"
#include "support/SceneLookup.h"

namespace apptest {

// The game run in-process through the automation driver, on a fresh in-memory store and services.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::registerEngineComponents();
    game::RegisterGameComponents();
    engine::Time::reset();
    engine::Prefs::reset();
    engine::Services::reset();
    engine::Input::instance().reset();
    // What the flow fixture names besides its files: the tank's glow, the target marker's two looks and
    // the sliders' scale tile, which sizes the strips.
    for (const char* name : {"tank_paint", "marker_red", "marker_green"})
      engine::RenderAssets::defineMaterial(name, std::make_shared<engine::Material>(name));
    engine::SpriteSource::define("scale_tile", engine::Sprite::circle(20));
    // The bot fixture's level map points.
    for (const char* name : {"open", "done"}) engine::SpriteSource::define(name, engine::Sprite::circle(8));
    // Level events reach analytics through the app's bridge, as in the game; the start-up scene that
    // starts the service is skipped.
    app::connectLevelEvents();
    engine::Services::current().analytics().initialize();
  }
  void TearDown() override {
    session.reset();
    app::GameSession::resetGameStatics();
    engine::RenderAssets::clear();
    engine::SpriteSource::clear();
    engine::Input::instance().reset();
    engine::Prefs::reset();
    engine::Services::reset();
    engine::Time::reset();
  }

  void Start(const std::string& dataDir, const std::string& scene) {
    session = std::make_unique<app::GameSession>(dataDir, scene);
  }
  // The flow fixture: level 1 with enemies, friendly units and helper chains.
  void StartFlow() { Start(VORLAITH_FIXTURES_DIR "/flow", "scenes/flow.json"); }
  // The bot fixture: the shooting range as level 1 with real buttons on a canvas, a level 2 with a helper
  // chain and a friendly unit in front of an enemy, and a level 3 that no shot can win.
  void StartBot() { Start(VORLAITH_FIXTURES_DIR "/flow", "scenes/bot.json"); }

  nlohmann::json Send(const nlohmann::json& command) { return session->send(command); }
  nlohmann::json State() { return Send({{"cmd", "state"}}); }

  engine::Scene& scene() { return session->scene(); }
  template <class T>
  T& Get(const std::string& path) {
    return ComponentAt<T>(scene(), path);
  }

  std::unique_ptr<app::GameSession> session;
};

}  // namespace apptest
