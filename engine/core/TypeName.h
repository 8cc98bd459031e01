#pragma once

#include <string>
#include <typeindex>

namespace engine {

// Readable class name ("game::LevelManager" rather than the mangled form), for messages and state dumps.
std::string typeName(std::type_index type);
// The class name without its namespace ("LevelManager").
std::string shortTypeName(std::type_index type);

}  // namespace engine
