/*
 * Turns sessions into JSON and back, and computes the values that replays compare. Events go out
 * through encode and come in through decode, which read() reaches by way of frame() for each frame
 * line; the helpers throw plain messages and read() puts the file and position in front. The
 * digest, content hash, store and analytics functions give the same text or JSON for equal state,
 * so a recorded value and a replayed one can be compared directly.
 */
#include "app/Recording.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/platform/Key.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"

namespace app {
namespace {

using nlohmann::json;
using Kind = engine::InputEvent::Kind;

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

// FNV-1a: xor the byte, then multiply. The running hash goes in and comes out, so several pieces
// can be chained, as contentHash does with names and file blocks. The cast to unsigned char keeps
// bytes above 127 from being sign-extended and changing the upper bits.
std::uint64_t fnv(std::uint64_t h, const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= kFnvPrime;
  }
  return h;
}

// Pads with zeros to at least `digits`; the buffer holds the 16 digits of a full 64-bit value and
// the terminator.
std::string hex(std::uint64_t value, int digits) {
  char text[17];
  std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
  return text;
}

// Whole numbers pass as well as decimals, since a float such as 2.0 may be written either way by
// hand. The message names only the key; read() adds where it was.
float number(const json& event, const char* key) {
  auto it = event.find(key);
  if (it == event.end() || !it->is_number())
    throw std::runtime_error(std::string("\"") + key + "\" must be a number");
  return static_cast<float>(it->get<double>());
}

bool flag(const json& event, const char* key) {
  auto it = event.find(key);
  if (it == event.end() || !it->is_boolean())
    throw std::runtime_error(std::string("\"") + key + "\" must be true or false");
  return it->get<bool>();
}

// `expected` is the number of frames read so far, so a missing, repeated or swapped line throws
// instead of shifting every later frame. Keys other than the ones below are ignored.
Recording::Frame frame(const json& line, std::size_t expected) {
  if (!line.contains("f") || !line["f"].is_number_unsigned() || line["f"].get<std::size_t>() != expected)
    throw std::runtime_error("frame " + std::to_string(expected) + " expected here");
  Recording::Frame f;
  f.dt = number(line, "dt");
  if (auto it = line.find("in"); it != line.end()) {
    if (!it->is_array()) throw std::runtime_error("\"in\" must be a list of events");
    for (const json& e : *it) f.events.push_back(Recording::decode(e));
  }
  if (auto it = line.find("act"); it != line.end()) {
    if (!it->is_array()) throw std::runtime_error("\"act\" must be a list");
    f.acts = *it;
  }
  if (auto it = line.find("screen"); it != line.end()) {
    // The size is tested before the elements, because indexing a const array past its end is
    // undefined. Replayer::applyScreen relies on these checks and reads the three values without
    // its own.
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number_integer() ||
        !(*it)[1].is_number_integer() || !(*it)[2].is_number())
      throw std::runtime_error("\"screen\" must be [width, height, pixel ratio]");
    f.screen = *it;
  }
  if (auto it = line.find("scene"); it != line.end()) {
    if (!it->is_string()) throw std::runtime_error("\"scene\" must be a name");
    f.scene = it->get<std::string>();
  }
  if (auto it = line.find("check"); it != line.end()) {
    if (!it->is_object()) throw std::runtime_error("\"check\" must be an object");
    f.check = *it;
  }
  return f;
}

}  // namespace

// Widening 0.1f directly gives 0.10000000149011612, which is what the file would then hold.
// Printed as a float it is "0.1", and that text read as a double is written as 0.1 again; cast
// back to float it gives the same bits, so a replay gets the recorded frame times and positions
// exactly.
double Recording::exact(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  double widened = value;
  // If the conversion to text fails, the plain widened value stands.
  if (ec == std::errc()) std::from_chars(text, end, widened);
  return widened;
}

// The names written here are the ones decode() accepts, so a new event kind needs a branch in
// both. Focus and Iconify keep their on/off state in `count`, written as a boolean.
json Recording::encode(const engine::InputEvent& e) {
  auto at = [&e](const char* name) {
    return json{{"e", name}, {"x", exact(e.position.x)}, {"y", exact(e.position.y)}};
  };
  switch (e.kind) {
    case Kind::PointerDown:
      return at("down");
    case Kind::PointerMove:
      return at("move");
    case Kind::PointerUp:
      return at("up");
    case Kind::PointerCancel:
      return at("cancel");
    case Kind::TouchCount:
      return {{"e", "touches"}, {"n", e.count}};
    case Kind::KeyDown:
      return {{"e", "keydown"}, {"key", std::string(engine::keyName(e.key))}};
    case Kind::KeyUp:
      return {{"e", "keyup"}, {"key", std::string(engine::keyName(e.key))}};
    case Kind::ReleaseAll:
      return {{"e", "release"}};
    case Kind::Focus:
      return {{"e", "focus"}, {"on", e.count != 0}};
    case Kind::Iconify:
      return {{"e", "iconify"}, {"on", e.count != 0}};
  }
  return {{"e", "release"}};
}

// The inverse of encode(). A missing or wrongly typed field throws, so a damaged event is never
// replayed with a default value in its place.
engine::InputEvent Recording::decode(const json& event) {
  if (!event.is_object() || !event.contains("e") || !event["e"].is_string())
    throw std::runtime_error("an event is an object with an \"e\" name");
  const std::string name = event["e"].get<std::string>();
  engine::InputEvent e;
  if (name == "down" || name == "move" || name == "up" || name == "cancel") {
    e.kind = name == "down"   ? Kind::PointerDown
             : name == "move" ? Kind::PointerMove
             : name == "up"   ? Kind::PointerUp
                              : Kind::PointerCancel;
    e.position = {number(event, "x"), number(event, "y")};
  } else if (name == "touches") {
    e.kind = Kind::TouchCount;
    e.count = static_cast<int>(number(event, "n"));
  } else if (name == "keydown" || name == "keyup") {
    e.kind = name == "keydown" ? Kind::KeyDown : Kind::KeyUp;
    if (!event.contains("key") || !event["key"].is_string())
      throw std::runtime_error("\"key\" must be a key name");
    e.key = engine::keyFromName(event["key"].get<std::string>());
    // Replaying an unknown name as no key would let the run drift without a reason given, so it
    // stops the read.
    if (e.key == engine::Key::Unknown)
      throw std::runtime_error("unknown key \"" + event["key"].get<std::string>() + "\"");
  } else if (name == "release") {
    e.kind = Kind::ReleaseAll;
  } else if (name == "focus" || name == "iconify") {
    e.kind = name == "focus" ? Kind::Focus : Kind::Iconify;
    e.count = flag(event, "on") ? 1 : 0;
  } else {
    throw std::runtime_error("unknown event \"" + name + "\"");
  }
  return e;
}

// Reads all lines first, because a broken line is forgiven only in last place, and that can be
// told only when the number of lines is known. The order is header, frames, then at most one end
// line.
Recording Recording::read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::vector<std::string> lines;
  // The file is opened in binary, so Windows line ends leave a "\r"; a line holding just that
  // counts as blank and is skipped.
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);

  Recording r;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where = file.string() + ":" + std::to_string(i + 1) + ": ";
    // With exceptions off, bad JSON comes back as a discarded value, which lets the code below
    // choose between a warning and an error.
    json line = json::parse(lines[i], nullptr, false);
    if (line.is_discarded() || !line.is_object()) {
      // Only the very last line may be cut short by a process that died while writing it.
      if (i + 1 == lines.size() && i > 0 && !r.end) {
        // A first line cut short is still an error, since without a header there is nothing to
        // replay. After an end line the recording was already complete, so broken text there is an
        // error too.
        r.warning = where + "the last line is cut short; replaying up to the line before";
        break;
      }
      throw std::runtime_error(where + "not a JSON object");
    }
    try {
      if (i == 0) {
        if (line.value("recording", "") != "vorlaith")
          throw std::runtime_error("not a recording (its first line names no \"recording\")");
        if (!line.contains("version") || line["version"] != kVersion)
          throw std::runtime_error("a recording of version " + line.value("version", json()).dump() +
                                   "; this game reads version " + std::to_string(kVersion));
        r.header = line;
      } else if (r.end) {
        throw std::runtime_error("a line after the end line");
      } else if (line.contains("end")) {
        if (!line["end"].is_object()) throw std::runtime_error("\"end\" must be an object");
        r.end = line["end"];
      } else {
        r.frames.push_back(frame(line, r.frames.size()));
      }
    } catch (const std::runtime_error& e) {
      // Wraps the plain messages of frame() and decode() with the position, as they don't know
      // which file or line they work on.
      throw std::runtime_error(where + e.what());
    }
  }
  if (lines.empty()) throw std::runtime_error(file.string() + ": empty, not a recording");
  return r;
}

// Hashes each file's relative name and then its bytes into one running value. Names use forward
// slashes on every platform, so the same folder gives the same names on Windows and elsewhere.
std::string Recording::contentHash(const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dataDir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file()) files.push_back(fs::relative(it->path(), dataDir).generic_string());
  // Directory iteration has no fixed order, and the hash depends on order.
  std::sort(files.begin(), files.end());
  std::uint64_t h = kFnvOffset;
  std::vector<char> buffer(1 << 16);
  for (const std::string& name : files) {
    // The extra byte is the terminating zero, which parts the name from the content: without it a
    // file "ab" holding "c" would hash like a file "a" holding "bc".
    h = fnv(h, name.c_str(), name.size() + 1);
    std::ifstream in(dataDir / name, std::ios::binary);
    // The last read comes up short and sets the fail state, yet its bytes count, so gcount()
    // decides how much is hashed. A file of 65546 bytes gives blocks of 65536 and 10.
    while (in) {
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      h = fnv(h, buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
  }
  return hex(h, 16);
}

// "sum" is removed first, so fields that already carry a digest give the same one again.
// nlohmann::json keeps object keys sorted, so the order in which fields were added has no effect.
std::string Recording::digest(const json& fields) {
  json copy = fields;
  copy.erase("sum");
  const std::string text = copy.dump();
  const std::uint64_t h = fnv(kFnvOffset, text.data(), text.size());
  // Folds the upper half onto the lower so all 64 bits count: 0x1111111122222222 becomes 33333333.
  return hex(static_cast<std::uint32_t>(h ^ (h >> 32)), 8);
}

json Recording::check(json fields) {
  fields["sum"] = digest(fields);
  return fields;
}

// Used for the header, the end line and the replay's comparison. Floats go through exact() on each
// side, so a value read back from the file equals the one computed live.
json Recording::storeContents() {
  json values = json::object();
  for (const auto& entry : engine::Prefs::store().entries()) {
    if (const auto* i = std::get_if<std::int32_t>(&entry.value))
      values[entry.key] = *i;
    else
      values[entry.key] = exact(std::get<float>(entry.value));
  }
  return values;
}

json Recording::analyticsEvents() {
  json events = json::array();
  for (const auto& e : engine::Services::current().analytics().events()) {
    // Going through text gives the values the form they have in a parsed recording, which is what
    // they are compared with.
    json line = json::parse(e.toJson().dump());
    // Events that differ only in these two fields must compare equal between runs.
    line.erase("time");
    line.erase("session");
    events.push_back(line);
  }
  return events;
}

}  // namespace app
