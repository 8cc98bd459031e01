/*
 * Cleans and splits the paths that content uses. A path written in content is checked and
 * rewritten with single forward slashes first; after that the data folder can be put in front of
 * it or its bare name taken. Those two later steps check nothing and look only for '/', so
 * backslashes must already be gone.
 */
#include "engine/data/DataPath.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

std::string DataPath::normalize(std::string_view relative) {
  if (relative.empty()) throw std::invalid_argument("an empty path");
  // File systems refuse longer names; refused here, they are a data fault rather than a system error.
  constexpr std::size_t kMaxName = 255, kMaxPath = 1024;
  // Shortened for messages: past 80 characters, the first 77 and three dots are shown.
  const std::string quoted =
      "\"" + (relative.size() > 80 ? std::string(relative.substr(0, 77)) + "..." : std::string(relative)) +
      "\"";
  if (relative.size() > kMaxPath)
    throw std::invalid_argument(quoted + " is longer than " + std::to_string(kMaxPath) + " characters");
  if (relative.front() == '/' || relative.front() == '\\' || relative.find(':') != std::string_view::npos)
    throw std::invalid_argument(quoted + " is absolute; paths are relative to the data folder");
  std::vector<std::string_view> steps;
  std::size_t at = 0;
  // The bound includes the size itself, so a trailing slash yields one last empty step, which is
  // dropped: "a//b/./c/" gives a, b, c.
  while (at <= relative.size()) {
    std::size_t end = relative.find_first_of("/\\", at);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view step = relative.substr(at, end - at);
    if (step == "..") throw std::invalid_argument(quoted + " leaves the data folder");
    if (step.size() > kMaxName)
      throw std::invalid_argument(quoted + " has a name longer than " + std::to_string(kMaxName) +
                                  " characters");
    if (!step.empty() && step != ".") steps.push_back(step);
    at = end + 1;
  }
  if (steps.empty()) throw std::invalid_argument(quoted + " names no file");
  std::string out;
  for (std::string_view s : steps) {
    if (!out.empty()) out += '/';
    out += s;
  }
  return out;
}

std::string DataPath::join(const std::string& dataDir, const std::string& relative) {
  if (dataDir.empty()) return relative;
  return dataDir.back() == '/' ? dataDir + relative : dataDir + "/" + relative;
}

std::string DataPath::stem(const std::string& relative) {
  const std::size_t slash = relative.find_last_of('/');
  std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  // A leading dot starts no extension: ".cfg" stays whole, while "a.b.json" gives "a.b".
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace engine
