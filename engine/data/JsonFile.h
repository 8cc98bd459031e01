#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Reading content files. Faults come back as DataError naming the file (and line and column).
class JsonFile {
 public:
  using Json = nlohmann::ordered_json;

  // Beyond these a file is refused: content is made by tools and stays far below them, and deeper nesting
  // would exhaust the stack of every reader that walks the tree.
  static constexpr std::size_t kMaxBytes = 32u << 20;
  static constexpr int kMaxDepth = 100;
  static constexpr std::size_t kMaxEntries = 100'000;

  static Json parse(const std::string& text, const std::string& file);
  // A quick pass over the text: false when its size, nesting or entries go beyond the limits, which parse
  // then reports. For readers that parse a text in parts.
  static bool withinLimits(const std::string& text);
  // `relative` is normalized and checked to stay inside the data folder.
  static Json read(const std::string& dataDir, const std::string& relative);
  // The file's text, for a caller that parses it itself; `path` receives the normalized path.
  static std::string readText(const std::string& dataDir, const std::string& relative, std::string& path);
  // A short form of a value for messages: "\"fast\"", "[1,2]", "an object".
  static std::string describe(const Json& value);
};

}  // namespace engine
