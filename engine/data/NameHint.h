#pragma once

#include <string>
#include <vector>

namespace engine {

// " (did you mean \"speed\"?)" when a known name is a small typo away, else "".
std::string nameHint(const std::string& name, const std::vector<std::string>& known);

}  // namespace engine
