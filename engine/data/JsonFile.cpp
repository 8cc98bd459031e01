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

// Builds the document like the library's own reader while enforcing the nesting and entry limits, so a
// hostile file is refused before it is built. (The library's callback reader rescans a list at the end of
// every member, which made long lists quadratic.)
class JsonLimits {
 public:
  using Json = JsonFile::Json;
  JsonLimits(Json& result, const std::string& file, JsonPlace& place)
      : dom_(result, true), file_(file), place_(place) {}

  bool null() { return value(dom_.null()); }
  bool boolean(bool v) { return value(dom_.boolean(v)); }
  bool number_integer(Json::number_integer_t v) { return value(dom_.number_integer(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return value(dom_.number_unsigned(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) {
    return value(dom_.number_float(v, s));
  }
  bool string(Json::string_t& v) { return value(dom_.string(v)); }
  bool binary(Json::binary_t& v) { return value(dom_.binary(v)); }
  bool start_object(std::size_t n) {
    open(false);
    return dom_.start_object(n);
  }
  bool key(Json::string_t& k) {
    place_.open.back().key = k;
    count();
    return dom_.key(k);
  }
  bool end_object() { return close(dom_.end_object()); }
  bool start_array(std::size_t n) {
    open(true);
    return dom_.start_array(n);
  }
  bool end_array() { return close(dom_.end_array()); }
  // A template, so the parser's exception keeps its type when it is thrown.
  template <class Error>
  bool parse_error(std::size_t at, const std::string& token, const Error& e) {
    return dom_.parse_error(at, token, e);
  }

 private:
  void open(bool array) {
    if (place_.open.size() >= static_cast<std::size_t>(JsonFile::kMaxDepth))
      fail("nested more than " + std::to_string(JsonFile::kMaxDepth) + " levels deep");
    place_.open.push_back({array, 0, {}});
  }
  bool close(bool ok) {
    if (!place_.open.empty()) place_.open.pop_back();
    return value(ok);
  }
  // A finished value: one more entry of the list it is in.
  bool value(bool ok) {
    if (!place_.open.empty() && place_.open.back().array) count();
    return ok;
  }
  void count() {
    JsonPlace::Open& o = place_.open.back();
    if (o.entries >= JsonFile::kMaxEntries)
      fail("more than " + std::to_string(JsonFile::kMaxEntries) + " entries in one list or object");
    ++o.entries;  // lists: finished elements, so the count is the current index; objects: keys
  }
  [[noreturn]] void fail(const std::string& why) const {
    throw DataError(DataIssue{file_, "", place_.path(), why});
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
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
    Json result;
    JsonLimits reader(result, file, place);
    Json::sax_parse(text, &reader);
    return result;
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
