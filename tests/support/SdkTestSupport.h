/*
 * Test fixture that loads scenes from a fixture data folder into a runtime and finds their objects
 * and components by path. SetUp selects the "sdk" folder; a test may switch with UseData, which
 * affects only later Load calls. Time, services, the data library and the data directory are
 * reached statically, so both SetUp and TearDown reset them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/services/Services.h"
#include "sdk/SdkComponents.h"
#include "support/SceneLookup.h"

namespace sdktest {

// A fresh run on the data in tests/fixtures/<folder>: fresh services, engine time from zero.
class SdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::registerEngineComponents();
    sdk::RegisterSdkComponents();
    engine::Time::reset();
    engine::Services::reset();
    engine::DataLibrary::instance().clear();
    // Saved before UseData overwrites it; further UseData calls leave it alone, so TearDown
    // restores the pre-test folder.
    previousDataDir_ = engine::Resources::dataDir();
    UseData("sdk");
  }
  void TearDown() override {
    // Goes first, so destructors it triggers run before the services and data are reset.
    runtime.reset();
    engine::Resources::setDataDir(previousDataDir_);
    engine::DataLibrary::instance().clear();
    engine::Services::reset();
    engine::Time::reset();
  }

  void UseData(const std::string& folder) {
    dataDir_ = std::string(VORLAITH_FIXTURES_DIR "/") + folder;
    engine::Resources::setDataDir(dataDir_);
    engine::DataLibrary::instance().clear();
  }
  void Load(const std::string& scene) { runtime->setScene(engine::SceneLoader(dataDir_).load(scene)); }
  engine::Scene& scene() const { return *runtime->scene(); }
  engine::GameObject& Object(const std::string& path) const { return ObjectAt(scene(), path); }
  template <class T>
  T& Get(const std::string& path) const {
    return ComponentAt<T>(scene(), path);
  }

  // Created with the fixture object, so it exists before SetUp runs.
  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();

 private:
  std::string dataDir_;
  std::string previousDataDir_;
};

}  // namespace sdktest
