#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "app/DataDir.h"
#include "app/SceneDrawer.h"
#include "app/WindowMode.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/DataCheck.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SaveDir.h"
#include "engine/prefs/SqlitePreferences.h"
#include "engine/render/NullRenderer.h"
#include "engine/services/Services.h"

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

}  // namespace

int run(const Options& options) {
  engine::registerEngineComponents();
  engine::Resources::setDataDir(dataDir(options));
  if (options.checkData) return engine::checkData(dataDir(options), std::cout) == 0 ? 0 : 1;
  if (options.autoplay || options.drive || options.checkLevels) {
    std::fputs("vorlaith: this option is not available in this build yet\n", stderr);
    return 2;
  }
  if (!options.screenshot.empty() && (options.headless || options.frames.value_or(0) < 1)) {
    std::fputs(options.headless ? "vorlaith: --screenshot draws in a window; leave out --headless\n"
                                : "vorlaith: --screenshot needs at least one frame (--frames N, N >= 1)\n",
               stderr);
    return 2;
  }
  const std::filesystem::path saveDir = engine::defaultSaveDir(options.saveDir);
  if (options.resetProgress) resetProgress(saveDir);
  engine::SqlitePreferences prefs(saveDir);
  engine::Prefs::use(prefs);
  engine::Services services = engine::Services::local(saveDir, engine::ServiceKeys{});
  engine::Services::use(services);

  int code = 0;
  {
    engine::Runtime runtime;
    runtime.setScene(std::make_unique<engine::Scene>("Empty"));
    std::optional<int> windowed = options.headless ? std::nullopt : runWindowed(runtime, options);
    if (windowed) {
      code = *windowed;
    } else {
      // Headless: the null renderer gathers each frame as the GL one would, and scripted input is latched.
      engine::NullRenderer renderer;
      SceneDrawer drawer(renderer);
      runtime.onInput = [] { engine::Input::instance().beginFrame(); };
      runtime.onRender = [&drawer](engine::Scene& scene) { drawer.draw(scene); };
      const int frames = options.frames.value_or(600);
      const float step = 1.0f / 60.0f;
      for (int i = 0; i < frames; ++i) runtime.frame(step);
      runtime.onInput = nullptr;
      runtime.onRender = nullptr;
    }
  }
  engine::Services::reset();
  engine::Prefs::reset();
  return code;
}

}  // namespace app
