#include "app/App.h"

#include <atomic>
#include <csignal>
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
#include "app/Recorder.h"
#include "app/Recording.h"
#include "app/Replayer.h"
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
#include "engine/platform/Input.h"
#include "engine/prefs/PlatformPreferences.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SaveDir.h"
#include "engine/services/Services.h"
#include "game/flow/GameComponents.h"
#include "sdk/PellucorSDKSettings.h"
#include "sdk/SdkComponents.h"

namespace app {
namespace {

std::atomic<bool> g_stop{false};

extern "C" void onStopSignal(int) {
  g_stop = true;
}

// Ctrl+C or a polite kill ends the run between frames, so a recording gets its end line.
class StopSignals {
 public:
  StopSignals() {
    g_stop = false;
    previousInt_ = std::signal(SIGINT, onStopSignal);
    previousTerm_ = std::signal(SIGTERM, onStopSignal);
  }
  ~StopSignals() {
    std::signal(SIGINT, previousInt_);
    std::signal(SIGTERM, previousTerm_);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  void (*previousInt_)(int);
  void (*previousTerm_)(int);
};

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
  // A recording and a replay watch the runtime's frames, so they live beside it.
  Recorder::Check check = [](engine::Scene* scene) { return GameState::check(scene); };
  std::optional<Recorder> recorder;
  GameState probe;
  std::optional<Replayer> replayer;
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

// The replay's report as one JSON line on stdout, a sentence on stderr; exit 1 when it went another way.
int finishReplay(const nlohmann::json& report) {
  std::cout << report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
  if (report.contains("warning")) engine::log::warn(report["warning"].get<std::string>());
  if (report["replay"] == "same") {
    engine::log::info("replay: the same run, " + std::to_string(report["frames"].get<long long>()) +
                      " frames");
    return 0;
  }
  if (report["replay"] == "stopped") {
    engine::log::info("replay: stopped after " + std::to_string(report["replayed"].get<long long>()) +
                      " of " + std::to_string(report["frames"].get<long long>()) +
                      " frames, the same run so far");
    return 0;
  }
  if (report.contains("diverged")) {
    const auto& d = report["diverged"];
    engine::log::error("replay diverged at frame " + std::to_string(d["frame"].get<long long>()) + " (" +
                       std::to_string(d["time"].get<double>()) + " s): " + d["what"].get<std::string>() +
                       " differs in " + d["fields"].dump() + "; recorded " + d["recorded"].dump() +
                       ", replayed " + d["replayed"].dump());
  } else {
    engine::log::error("replay diverged at the end: store " + report["store"].get<std::string>() +
                       ", analytics " + report["analytics"].get<std::string>());
  }
  return 1;
}

int runFrames(const Options& options, engine::Runtime& runtime, Replayer* replay) {
  std::optional<int> windowed = options.headless ? std::nullopt : runWindowed(runtime, options, replay);
  if (windowed) return replay && *windowed == 0 ? finishReplay(replay->report()) : *windowed;
  // Scene changes wait for their loads, so the same command line gives the same run.
  engine::SceneLoad::setWaitWhenAllowed(true);
  Headless headless(runtime);
  int code = 0;
  if (replay) {
    code = finishReplay(replay->run());
  } else if (options.drive) {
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
    for (int i = 0; i < frames && !stopRequested(); ++i) runtime.frame(Driver::kFrameTime);
  }
  return code;
}

}  // namespace

bool stopRequested() {
  return g_stop;
}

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
  std::optional<Recording> recording;
  std::string content;
  if (!options.replay.empty()) {
    try {
      recording = Recording::read(options.replay);
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "vorlaith: %s\n", e.what());
      return 2;
    }
  }
  const std::filesystem::path saveDir = engine::defaultSaveDir(options.saveDir);
  // The bot plays on a store of its own unless told where: a demo must not move a player's progress. Nor
  // may a replay: it runs on a fresh store that holds what the recording started with.
  const bool kept = (!options.autoplay && !recording) || !options.saveDir.empty();
  if (options.resetProgress && kept) resetProgress(saveDir);
  // Owned off the stack: in the browser the page keeps running frames on them after run() has returned.
  auto session = std::make_unique<Session>();
  if (kept) {
    session->prefs = engine::PlatformPreferences::open(saveDir);
    engine::Prefs::use(*session->prefs);
  }
  if (recording) {
    if (!engine::Prefs::store().entries().empty()) {
      std::fprintf(
          stderr,
          "vorlaith: the store in %s is not empty; a replay starts from the store it recorded, so give "
          "it an empty --save-dir (or none)\n",
          saveDir.string().c_str());
      engine::Prefs::reset();
      return 2;
    }
    nlohmann::json start = nlohmann::json::object();
    if (auto it = recording->header.find("prefs"); it != recording->header.end() && it->is_object())
      start = *it;
    for (const auto& [key, value] : start.items()) {
      if (value.is_number_integer())
        engine::Prefs::setInt(key, value.get<std::int32_t>());
      else if (value.is_number())
        engine::Prefs::setFloat(key, value.get<float>());
    }
    content = Recording::contentHash(data);
    const std::string recorded = recording->header.value("content", "");
    if (recorded != content)
      engine::log::warn("replay: " + options.replay + " was recorded on other content (" + recorded +
                        ") than " + data + " (" + content + ")");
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
  // Minimizing the window (or a recording of it) reaches attribution and sound through the input stage.
  const engine::Subscription iconified = engine::Input::instance().onIconified.subscribe([](bool hidden) {
    engine::Services::current().attribution().setWindowVisible(!hidden);
    engine::Services::current().audio().setPaused(hidden);
  });

  StopSignals signals;
  int code = 0;
  try {
    session->runtime = std::make_unique<engine::Runtime>();
    engine::Runtime& runtime = *session->runtime;
    if (!options.record.empty())
      session->recorder.emplace(options.record,
                                nlohmann::json{{"seed", options.seed.value_or(kDefaultSeed)},
                                               {"content", Recording::contentHash(data)},
                                               {"data", data},
                                               {"window", !options.headless}},
                                runtime, session->check);
    if (recording) session->replayer.emplace(*recording, runtime, session->probe, session->check, content);
    auto scene = firstScene(data);
    if (!scene) {
      code = 1;
    } else {
      runtime.setScene(std::move(scene));
      code = runFrames(options, runtime, session->replayer ? &*session->replayer : nullptr);
      if (session->recorder && code != kFramesInBrowser) session->recorder->finish();
    }
  } catch (const std::exception& e) {
    // Data faults the loader could only find while the scene began (a missing binding and the like), and a
    // recording that cannot be written.
    engine::log::error(e.what());
    code = 1;
  }
  if (code == kFramesInBrowser) {
    // The page runs the frames from here on, until it is closed.
    static_cast<void>(session.release());
    return 0;
  }
  engine::Input::instance().onIconified.unsubscribe(iconified);
  session->replayer.reset();
  session->recorder.reset();
  session->runtime.reset();
  engine::Services::reset();
  engine::Prefs::reset();
  return code;
}

}  // namespace app
