#include "app/App.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace app {

int run(const Options& options) {
  if (options.autoplay || options.drive || !options.screenshot.empty() || options.checkData ||
      options.checkLevels || options.resetProgress) {
    std::fputs("vorlaith: this option is not available in this build yet\n", stderr);
    return 2;
  }
  if (!options.headless) {
    engine::log::info("no window support in this build yet; running headless");
  }
  engine::Runtime runtime;
  runtime.setScene(std::make_unique<engine::Scene>("Empty"));
  const int frames = options.frames.value_or(600);
  const float step = 1.0f / 60.0f;
  for (int i = 0; i < frames; ++i) runtime.frame(step);
  return 0;
}

}  // namespace app
