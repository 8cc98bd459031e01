#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "app/Bot.h"
#include "app/DataDir.h"
#include "app/Driver.h"
#include "app/GameSession.h"
#include "app/GameState.h"
#include "app/Headless.h"
#include "app/LevelChecker.h"
#include "app/LevelEventBridge.h"
#include "app/WindowMode.h"
#include "engine/EngineComponents.h"
#include "engine/audio/OpenAlAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/DataCheck.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoad.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Scenes.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SaveDir.h"
#include "engine/services/Services.h"
#include "game/flow/GameComponents.h"
#include "sdk/PellucorSDKSettings.h"
#include "sdk/SdkComponents.h"

namespace app {
namespace {

// The player asked for it: the store and its journal files go, nothing else in the save folder.
void resetProgress(const std::filesystem::path& saveDir) {
  for (const char* name :
       {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm", "prefs.sqlite3-journal"}) {
    std::error_code ec;
    std::filesystem::remove(saveDir / name, ec);
    if (ec) engine::log::error("could not remove " + (saveDir / name).string() + ": " + ec.message());
  }
  engine::log::info("progress reset in " + saveDir.string());
}

// Everything a run's frames use.
struct Session {
  std::unique_ptr<engine::PreferencesStore> prefs;
  std::unique_ptr<engine::Services> services;
  std::unique_ptr<engine::Runtime> runtime;
};

// Autoplay and the level checker search the same way in every run unless given another seed.
constexpr unsigned kDefaultSeed = 1;

// The first scene of the scene list, or an empty scene for a content folder without one.
std::unique_ptr<engine::Scene> firstScene(const std::string& data) {
  if (engine::Scenes::count() > 0) {
    if (auto scene = engine::SceneLoader(data).load(0)) return scene;
    engine::log::error("the first scene of " + data + "/scenes/list.json did not load");
    return nullptr;
  }
  return std::make_unique<engine::Scene>("Empty");
}

int runFrames(const Options& options, engine::Runtime& runtime) {
  std::optional<int> windowed = options.headless ? std::nullopt : runWindowed(runtime, options);
  if (windowed) return *windowed;
  // Scene changes wait for their loads, so the same command line gives the same run.
  engine::SceneLoad::setWaitWhenAllowed(true);
  Headless headless(runtime);
  int code = 0;
  if (options.drive) {
    GameState game;
    Driver driver(runtime, &game);
    code = driver.run(std::cin, std::cout);
  } else if (options.autoplay) {
    const std::string data = dataDir(options);
    // Without --levels: one round of the level records.
    const int levels = options.levels.value_or(
        Bot::roundLength(*engine::SceneLoader(data).load(GameSession::gameScenePath(data))));
    GameState game;
    Driver driver(runtime, &game);
    Bot bot(runtime, driver, options.seed.value_or(kDefaultSeed));
    code = bot.autoplay(levels, std::cout);
  } else {
    const int frames = options.frames.value_or(600);
    for (int i = 0; i < frames; ++i) runtime.frame(Driver::kFrameTime);
  }
  return code;
}

}  // namespace

int run(const Options& options) {
  engine::registerEngineComponents();
  game::RegisterGameComponents();
  sdk::RegisterSdkComponents();
  connectLevelEvents();
  const std::string data = dataDir(options);
  useContent(data);
  if (options.checkData) {
    if (engine::checkData(data, std::cout, contentNames(data)) != 0) return 1;
    // What the game's levels need of each other's data (terrains, firing points, units), once every file
    // reads.
    const int faults = app::LevelChecker::lint(data, std::cout);
    if (faults > 0) std::cout << "levels: " << faults << (faults == 1 ? " fault" : " faults") << '\n';
    return faults == 0 ? 0 : 1;
  }
  if (options.checkLevels)
    return app::LevelChecker::run(data, options.seed.value_or(kDefaultSeed), std::cout);
  if ((options.drive || options.autoplay) && !options.headless) {
    std::fputs(options.drive ? "vorlaith: --drive runs headless; add --headless\n"
                             : "vorlaith: --autoplay runs headless; add --headless\n",
               stderr);
    return 2;
  }
  if (!options.screenshot.empty() && (options.headless || options.frames.value_or(0) < 1)) {
    std::fputs(options.headless ? "vorlaith: --screenshot draws in a window; leave out --headless\n"
                                : "vorlaith: --screenshot needs at least one frame (--frames N, N >= 1)\n",
               stderr);
    return 2;
  }
  const std::filesystem::path saveDir = engine::defaultSaveDir(options.saveDir);
  // The bot plays on a store of its own unless told where: a demo must not move a player's progress.
  const bool kept = !options.autoplay || !options.saveDir.empty();
  if (options.resetProgress && kept) resetProgress(saveDir);
  // Owned off the stack: in the browser the page keeps running frames on them after run() has returned.
  auto session = std::make_unique<Session>();
  if (kept) {
    session->prefs = engine::PlatformPreferences::open(saveDir);
    engine::Prefs::use(*session->prefs);
  }
  const sdk::PellucorSDKSettings* settings = sdk::PellucorSDKSettings::Load();
  // Sound reaches a device only in a window a player sees; headless and screenshot runs record it.
  std::unique_ptr<engine::AudioService> audio;
  if (!options.headless && options.screenshot.empty()) audio = engine::OpenAlAudio::open();
  session->services = std::make_unique<engine::Services>(
      kept ? engine::Services::local(saveDir, settings ? settings->serviceKeys() : engine::ServiceKeys{}, {},
                                     std::move(audio))
           : engine::Services::inMemory());
  engine::Services::use(*session->services);

  int code = 0;
  try {
    session->runtime = std::make_unique<engine::Runtime>();
    auto scene = firstScene(data);
    if (!scene) {
      code = 1;
    } else {
      session->runtime->setScene(std::move(scene));
      code = runFrames(options, *session->runtime);
    }
  } catch (const std::exception& e) {
    // Data faults the loader could only find while the scene began (a missing binding and the like).
    engine::log::error(e.what());
    code = 1;
  }
  if (code == kFramesInBrowser) {
    // The page runs the frames from here on, until it is closed.
    static_cast<void>(session.release());
    return 0;
  }
  session->runtime.reset();
  engine::Services::reset();
  engine::Prefs::reset();
  return code;
}

}  // namespace app
