#pragma once

#include <optional>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

class Replayer;

// Runs frames in a window until it is closed, or for --frames N; with --screenshot FILE it draws the N
// frames offscreen at a fixed 60 frames a second and saves the last one. With a replay it shows the
// recording's frames, at their frame times and with their inputs, ignoring the window's own. Returns the
// exit code, or nothing when no window could be opened and the run may go on headless (never for a
// screenshot).
std::optional<int> runWindowed(engine::Runtime& runtime, const Options& options, Replayer* replay = nullptr);

// In the browser the page runs the frames: runWindowed returns this at once, and everything the frames use
// (the runtime, the preferences, the services) must stay alive after the caller returns.
inline constexpr int kFramesInBrowser = -1;

}  // namespace app
