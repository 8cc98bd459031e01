#pragma once

#include "app/Options.h"

namespace app {

// Runs the game as the options say; returns the process exit code.
int run(const Options& options);
// Ctrl+C or SIGTERM arrived: loops end after their frame.
bool stopRequested();

}  // namespace app
