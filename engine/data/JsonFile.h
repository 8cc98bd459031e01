#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Reading content files. Faults come back as DataError naming the file (and line and column).
class JsonFile {
 public:
  using Json = nlohmann::ordered_json;

  static Json parse(const std::string& text, const std::string& file);
  // `relative` is normalized and checked to stay inside the data folder.
  static Json read(const std::string& dataDir, const std::string& relative);
  // The file's text, for a caller that parses it itself; `path` receives the normalized path.
  static std::string readText(const std::string& dataDir, const std::string& relative, std::string& path);
  // A short form of a value for messages: "\"fast\"", "[1,2]", "an object".
  static std::string describe(const Json& value);
};

}  // namespace engine
