#pragma once

#include <string>

#include "app/Options.h"
#include "engine/data/FieldReader.h"

namespace app {

// The content folder: --data when given, else the data/ folder of the source tree this build came from.
std::string dataDir(const Options& options);
// Makes the folder the run's content: resources, scenes, sprites and materials come from there.
void useContent(const std::string& data);
// Resolves sprite, material and mesh names in the folder as the game does, for the content check.
engine::FieldReader::NameCheck contentNames(const std::string& data);

}  // namespace app
