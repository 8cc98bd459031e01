// The game's own scenes, built in steps as the intro loads them, are the scenes a one-go build makes:
// every object, instance id, component and field.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineComponents.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/SpriteSource.h"
#include "game/flow/GameComponents.h"
#include "sdk/SdkComponents.h"
#include "support/SceneBuildReference.h"

namespace {

const std::string kContent = VORLAITH_DATA_DIR;

TEST(SceneBuildContentTest, TheGameScenesBuiltInStepsAreTheOnesAOneGoBuildMakes) {
  engine::registerEngineComponents();
  game::RegisterGameComponents();
  sdk::RegisterSdkComponents();
  const std::string previous = engine::Resources::dataDir();
  engine::Resources::setDataDir(kContent);
  for (const char* path : {"scenes/startup.json", "scenes/game.json"}) {
    SCOPED_TRACE(path);
    const std::vector<std::string> expected = sceneDump(*recursiveBuild(kContent, path));
    engine::DataLibrary::instance().clear();  // the stepped build reads every template afresh too
    int steps = 0;
    auto stepped = steppedBuild(kContent, path, steps);
    ASSERT_NE(stepped, nullptr);
    EXPECT_GT(steps, static_cast<int>(expected.size()));
    EXPECT_EQ(sceneDump(*stepped), expected);
  }
  engine::Resources::setDataDir(previous);
  engine::DataLibrary::instance().clear();
  engine::RenderAssets::clear();
  engine::SpriteSource::clear();
}

}  // namespace
