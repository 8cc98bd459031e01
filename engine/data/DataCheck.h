#pragma once

#include <ostream>
#include <string>

namespace engine {

// Loads every scene, template and data asset under the data folder, prints every fault (one a line) and
// returns how many there were. Register the component classes first.
int checkData(const std::string& dataDir, std::ostream& out);

}  // namespace engine
