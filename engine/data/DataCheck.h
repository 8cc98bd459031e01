#pragma once

#include <ostream>
#include <string>

#include "engine/data/FieldReader.h"

namespace engine {

// Loads every scene, template and data asset under the data folder, prints every fault (one a line) and
// returns how many there were. Register the component classes first.
// `names` resolves each sprite, material and mesh name the data gives, as the game will when it draws it,
// and says what is wrong ("" when it resolves); without it names are not looked up.
int checkData(const std::string& dataDir, std::ostream& out, FieldReader::NameCheck names = {});

}  // namespace engine
