#pragma once

#include <string>

#include "app/Options.h"

namespace app {

// The content folder: --data when given, else the data/ folder of the source tree this build came from.
std::string dataDir(const Options& options);
// Makes the folder the run's content: resources, scenes, sprites and materials come from there.
void useContent(const std::string& data);

}  // namespace app
