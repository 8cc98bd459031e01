#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the game keeps its files: the --save-dir option when given, else $XDG_DATA_HOME/vorlaith,
// else ~/.local/share/vorlaith.
std::filesystem::path defaultSaveDir(std::string_view saveDirOption = {});

// The same rule over explicit values (empty means unset), so it can be checked without the environment.
std::filesystem::path resolveSaveDir(std::string_view saveDirOption, std::string_view xdgDataHome,
                                     std::string_view home);

}  // namespace engine
