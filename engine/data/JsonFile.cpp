#include "engine/data/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/data/DataError.h"
#include "engine/data/DataPath.h"

namespace engine {
namespace {

// nlohmann reports the byte it stopped at; designers look for lines and columns.
std::string where(const std::string& text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  const std::size_t end = byte == 0 ? 0 : std::min(byte - 1, text.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string reason(const char* what) {
  std::string s = what;
  const std::size_t col = s.find("column ");
  const std::size_t colon = s.find(": ", col == std::string::npos ? 0 : col);
  if (colon != std::string::npos) return s.substr(colon + 2);
  const std::size_t bracket = s.find("] ");
  return bracket == std::string::npos ? s : s.substr(bracket + 2);
}

}  // namespace

JsonFile::Json JsonFile::parse(const std::string& text, const std::string& file) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw DataError(
        DataIssue{file, "", "", "malformed JSON at " + where(text, e.byte) + ": " + reason(e.what())});
  }
}

JsonFile::Json JsonFile::read(const std::string& dataDir, const std::string& relative) {
  std::string path;
  std::string text = readText(dataDir, relative, path);
  return parse(text, path);
}

std::string JsonFile::readText(const std::string& dataDir, const std::string& relative, std::string& path) {
  try {
    path = DataPath::normalize(relative);
  } catch (const std::invalid_argument& e) {
    throw DataError(DataIssue{relative, "", "", std::string("bad path: ") + e.what()});
  }
  std::ifstream in(DataPath::join(dataDir, path), std::ios::binary);
  if (!in) throw DataError(DataIssue{path, "", "", "cannot open the file (looked in " + dataDir + ")"});
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string JsonFile::describe(const Json& value) {
  if (value.is_object()) return "an object";
  std::string s = value.dump();
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

}  // namespace engine
