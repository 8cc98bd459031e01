#include "engine/data/JsonFile.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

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

// The parser's "last read" quotes the bytes around the fault, which may be a secret; the line and column
// say where it is.
std::string reason(const char* what) {
  std::string s = what;
  if (const std::size_t last = s.find("; last read:"); last != std::string::npos) s.erase(last);
  const std::size_t col = s.find("column ");
  const std::size_t colon = s.find(": ", col == std::string::npos ? 0 : col);
  if (colon != std::string::npos) return s.substr(colon + 2);
  const std::size_t bracket = s.find("] ");
  return bracket == std::string::npos ? s : s.substr(bracket + 2);
}

// Where the parser is: the open lists and objects from the top, with the current index or key.
struct JsonPlace {
  struct Open {
    bool array;
    std::size_t entries;
    std::string key;
  };
  std::vector<Open> open;

  // "objects[2].children[0].name", cut short when deep.
  std::string path() const {
    std::string out;
    for (std::size_t i = 0; i < open.size() && i < 12; ++i) {
      const Open& o = open[i];
      if (o.array)
        out += "[" + std::to_string(o.entries) + "]";
      else if (!o.key.empty())
        out += (out.empty() ? "" : ".") + o.key;
    }
    if (open.size() > 12) out += "...";
    return out;
  }
};

// Enforces the nesting and entry limits while parsing, so a hostile file is refused before it is built.
class JsonLimits {
 public:
  JsonLimits(const std::string& file, JsonPlace& place) : file_(file), place_(place) {}

  bool operator()(int depth, JsonFile::Json::parse_event_t event, JsonFile::Json& parsed) {
    using E = JsonFile::Json::parse_event_t;
    auto& open = place_.open;
    switch (event) {
      case E::object_start:
      case E::array_start:
        if (depth >= JsonFile::kMaxDepth)
          fail("nested more than " + std::to_string(JsonFile::kMaxDepth) + " levels deep");
        open.push_back({event == E::array_start, 0, {}});
        break;
      case E::key:
        if (!open.empty()) {
          open.back().key = parsed.get<std::string>();
          count();
        }
        break;
      case E::value:
        if (!open.empty() && open.back().array) count();
        break;
      case E::object_end:
      case E::array_end:
        if (!open.empty()) open.pop_back();
        if (!open.empty() && open.back().array) count();
        break;
    }
    return true;
  }

 private:
  void count() {
    JsonPlace::Open& o = place_.open.back();
    if (o.entries >= JsonFile::kMaxEntries)
      fail("more than " + std::to_string(JsonFile::kMaxEntries) + " entries in one list or object");
    ++o.entries;  // arrays: finished elements, so the count is the current index; objects: keys
  }

  [[noreturn]] void fail(const std::string& why) const {
    throw DataError(DataIssue{file_, "", place_.path(), why});
  }

  const std::string& file_;
  JsonPlace& place_;
};

DataError tooLarge(const std::string& file, std::uint64_t size) {
  return DataError(DataIssue{file, "", "",
                             "the file has " + std::to_string(size) + " bytes, more than the " +
                                 std::to_string(JsonFile::kMaxBytes) + " a content file may have"});
}

}  // namespace

JsonFile::Json JsonFile::parse(const std::string& text, const std::string& file) {
  if (text.size() > kMaxBytes) throw tooLarge(file, text.size());
  JsonPlace place;
  try {
    return Json::parse(text, JsonLimits(file, place));
  } catch (const Json::parse_error& e) {
    // The field it was in, since the parser's own words no longer quote the bytes.
    const std::string in = place.path().empty() ? "" : " (in " + place.path() + ")";
    throw DataError(
        DataIssue{file, "", "", "malformed JSON at " + where(text, e.byte) + in + ": " + reason(e.what())});
  } catch (const Json::exception& e) {
    // A number too large for a double, and the like.
    throw DataError(DataIssue{file, "", place.path(), reason(e.what())});
  }
}

bool JsonFile::withinLimits(const std::string& text) {
  if (text.size() > kMaxBytes) return false;
  std::vector<std::size_t> commas;  // per open list or object
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (commas.size() >= static_cast<std::size_t>(kMaxDepth)) return false;
        commas.push_back(0);
        break;
      case ']':
      case '}':
        if (!commas.empty()) commas.pop_back();
        break;
      case ',':
        if (!commas.empty() && ++commas.back() >= kMaxEntries) return false;
        break;
      default:
        break;
    }
  }
  return true;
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
  std::ifstream in(DataPath::join(dataDir, path), std::ios::binary | std::ios::ate);
  if (!in) throw DataError(DataIssue{path, "", "", "cannot open the file (looked in " + dataDir + ")"});
  const std::streamoff size = in.tellg();
  if (size < 0) throw DataError(DataIssue{path, "", "", "cannot read the file (looked in " + dataDir + ")"});
  // Checked before reading, so a huge file is not read into memory first.
  if (static_cast<std::uint64_t>(size) > kMaxBytes) throw tooLarge(path, static_cast<std::uint64_t>(size));
  std::string text(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(text.data(), size);
  if (!in) throw DataError(DataIssue{path, "", "", "cannot read the file (looked in " + dataDir + ")"});
  return text;
}

std::string JsonFile::describe(const Json& value) {
  if (value.is_object()) return "an object";
  std::string s = value.dump();
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

}  // namespace engine
