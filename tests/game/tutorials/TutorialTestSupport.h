#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/GameComponents.h"
#include "game/mortar/Mortar.h"
#include "game/tutorials/AimingHorisontalTutorial.h"
#include "game/tutorials/AimingVerticalTutorial.h"
#include "game/tutorials/BattleTutorial.h"
#include "game/tutorials/BulletShopTutorial.h"
#include "game/tutorials/CloseUpgradeTutorial.h"
#include "game/tutorials/DragTutorial.h"
#include "game/tutorials/InnerBulletBuyTutorial.h"
#include "game/tutorials/InnerUpgradeTutorial.h"
#include "game/tutorials/ScanningTutorial.h"
#include "game/tutorials/ShootTutorial.h"
#include "game/tutorials/TutorialManager.h"
#include "game/tutorials/UpgradeTutorial.h"

namespace tutorialtest {

// The chain of tests/fixtures/tutorials/scenes/chain.json, in list order. Step "X" lives at Tutorials/X,
// shows the panel Hints/XPanel and the finger Hints/XFinger, hides the previous step's panel, and keeps its
// completion under "Tutorial" + X without the "Tutorial" suffix.
enum Step {
  AimingHorisontal,
  AimingVertical,
  Shoot,
  Scanning,
  Drag,
  Battle,
  BulletShop,
  InnerBulletBuy,
  Upgrade,
  InnerUpgrade,
  CloseUpgrade,
  kStepCount
};

inline const std::array<const char*, kStepCount> kStepNames = {
    "AimingHorisontal", "AimingVertical", "Shoot",   "Scanning",     "Drag",        "Battle",
    "BulletShop",       "InnerBulletBuy", "Upgrade", "InnerUpgrade", "CloseUpgrade"};

inline std::string KeyOf(Step step) {
  return std::string("Tutorial") + kStepNames[step];
}

inline void ClearTutorialEvents() {
  game::ClearGameEvents();
}

// A run of the game with the tutorial chain: a fresh store, no subscribers, and the chain scene on Start.
class TutorialChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::registerEngineComponents();
    game::RegisterGameComponents();
    engine::Time::reset();
    engine::Prefs::reset();
    ClearTutorialEvents();
  }
  void TearDown() override {
    runtime_.reset();
    ClearTutorialEvents();
    engine::Prefs::reset();
    engine::Time::reset();
  }

  // Loads and begins the chain scene: the steps' creation, then the manager's, run now.
  void Start() {
    runtime_ = std::make_unique<engine::Runtime>();
    runtime_->setScene(engine::SceneLoader(VORLAITH_FIXTURES_DIR "/tutorials").load("scenes/chain.json"));
  }
  // A later run on the same store.
  void Restart() {
    runtime_.reset();
    ClearTutorialEvents();
    Start();
  }

  void Store(Step step, int value) const { engine::Prefs::setInt(KeyOf(step), value); }
  void StoreUpTo(Step last, int value) const {
    for (int s = 0; s <= last; ++s) Store(static_cast<Step>(s), value);
  }
  int Stored(Step step) const { return engine::Prefs::getInt(KeyOf(step), -7); }

  engine::GameObject& Object(const std::string& path) const {
    engine::GameObject* object = runtime_->scene()->find(path);
    if (!object) ADD_FAILURE() << "no object " << path;
    return *object;
  }
  engine::GameObject& Panel(Step step) const {
    return Object(std::string("Hints/") + kStepNames[step] + "Panel");
  }
  bool PanelShown(Step step) const { return Panel(step).activeSelf(); }
  bool FingerShown(Step step) const {
    return Object(std::string("Hints/") + kStepNames[step] + "Finger").activeSelf();
  }
  // The steps whose finger is up, as a string of their names, for readable failures.
  std::string Fingers() const {
    std::string out;
    for (int s = 0; s < kStepCount; ++s)
      if (FingerShown(static_cast<Step>(s))) out += std::string(out.empty() ? "" : " ") + kStepNames[s];
    return out;
  }
  std::string Panels() const {
    std::string out;
    for (int s = 0; s < kStepCount; ++s)
      if (PanelShown(static_cast<Step>(s))) out += std::string(out.empty() ? "" : " ") + kStepNames[s];
    return out;
  }

  // Frames of 1/60 s of engine time.
  void Advance(float seconds) {
    const float step = 1.0f / 60.0f;
    for (float t = 0.0f; t < seconds - 1e-4f; t += step) runtime_->frame(step);
  }

 private:
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace tutorialtest
