/*
 * Loads data assets, object templates and layer tables from the data folder and serves later
 * requests from memory. Each load gathers its faults, stores them beside the result and adds them
 * to the caller's list, so a repeated request reports them again. The calls that touch the tables
 * lock one mutex; layers() does not and relies on its callers holding it. For assets and templates
 * a missing file throws before an entry is made, so the next request looks at the disk again.
 */
#include "engine/data/DataLibrary.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/data/DataPath.h"
#include "engine/data/FieldReader.h"
#include "engine/data/FileTemplate.h"
#include "engine/data/JsonFile.h"
#include "engine/data/NameHint.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/ObjectExpander.h"

namespace engine {
namespace {

using Json = JsonFile::Json;

// A missing file throws, to be reported where its path was written; faults inside an existing file (malformed
// JSON) go to `issues` under its own name.
Json readContent(const std::string& dataDir, const std::string& path, IssueList& issues) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(DataPath::join(dataDir, path), ec))
    throw std::invalid_argument("cannot open \"" + path + "\" in the data folder");
  try {
    return JsonFile::read(dataDir, path);
  } catch (const DataError& e) {
    // The null value returned next is no sign of failure by itself; callers test whether their
    // issue list is still empty.
    issues.add(e.issues());
    return nullptr;
  }
}

}  // namespace

DataLibrary& DataLibrary::instance() {
  static DataLibrary library;
  return library;
}

DataLibrary::Asset DataLibrary::asset(const std::string& dataDir, const std::string& path,
                                      IssueList& issues) {
  std::lock_guard lock(mutex_);
  const std::string full = DataPath::join(dataDir, path);
  // An asset that is still being read is found here too, with no faults stored yet, so a reference
  // to itself gets the pointer before all fields are filled in.
  if (auto it = assets_.find(full); it != assets_.end()) {
    issues.add(it->second.issues);
    if (!it->second.issues.empty() || !it->second.object) return {};
    return {it->second.info, it->second.object.get()};
  }
  IssueList own;
  const Json doc = readContent(dataDir, path, own);
  // This reference is used again after the fields are read, so the table must keep its entries in
  // place if others are added meanwhile.
  AssetEntry& entry = assets_[full];
  if (own.empty()) {
    const ClassInfo* info = nullptr;
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
      own.add(DataIssue{path, "", "type", "a data asset is {\"type\": \"<Class>\", <fields>}"});
    } else {
      const std::string type = doc["type"].get<std::string>();
      info = Registry::find(type);
      if (!info || !info->asset) {
        own.add(DataIssue{
            path, "", "type",
            "unknown data asset type \"" + type + "\"" + nameHint(type, Registry::classNames(true))});
        info = nullptr;
      } else if (!info->makeAsset) {
        own.add(DataIssue{path, "", "type", "\"" + type + "\" cannot be created from data"});
        info = nullptr;
      }
    }
    if (info) {
      // In the table before its fields are read, so an asset may name itself.
      entry.info = info;
      entry.object = info->makeAsset();
      // Keyed by the object's address, which is how assetPath() finds the file from a bare
      // pointer.
      assetPaths_[entry.object.get()] = path;
      std::vector<FieldValue> values;
      for (const auto& [key, value] : doc.items())
        if (key != "type") values.push_back(FieldValue{key, value, DataOrigin{path, ""}, -1});
      FieldReader reader(dataDir, own, nullptr);
      // Rules look at the finished object, so they are checked only when applying the fields
      // succeeded.
      if (reader.apply(*info, entry.object.get(), values, nullptr, DataOrigin{path, ""}))
        reader.checkRules(*info, entry.object.get(), DataOrigin{path, ""});
    }
  }
  entry.issues = own.issues();
  issues.add(entry.issues);
  // A faulty asset stays in the table for its faults, but callers get an empty result.
  if (!entry.issues.empty() || !entry.object) return {};
  return {entry.info, entry.object.get()};
}

std::shared_ptr<const FileTemplate> DataLibrary::objectTemplate(const std::string& dataDir,
                                                                const std::string& path, IssueList& issues,
                                                                std::vector<std::string>& expanding) {
  std::lock_guard lock(mutex_);
  const std::string full = DataPath::join(dataDir, path);
  if (auto it = templates_.find(full); it != templates_.end()) {
    issues.add(it->second.issues);
    return it->second.source;
  }
  IssueList own;
  const Json doc = readContent(dataDir, path, own);
  TemplateEntry& entry = templates_[full];
  if (own.empty()) {
    // The path is on the list only while its own content is expanded, so the expander can tell
    // which templates are still open.
    expanding.push_back(path);
    std::unique_ptr<ObjectNode> root = ObjectExpander(dataDir, path, true, own, expanding).expand(doc, "", 0);
    expanding.pop_back();
    if (root) {
      auto source = std::make_shared<FileTemplate>(dataDir, path, std::move(root));
      entry.source = source;
      // Build one copy aside to check its fields and references once, not at every use.
      Scene scratch("template check");
      Scene::BuildScope scope(scratch);
      ObjectBuilder builder(scratch, dataDir, own);
      builder.create(source->root(), nullptr);
      builder.applyFields(false);
    }
  }
  entry.issues = own.issues();
  issues.add(entry.issues);
  // Unlike asset(), this returns the template even when it has faults; it is null when the content
  // could not be read or expanded.
  return entry.source;
}

namespace {

constexpr const char* kMeets = "meets";

// "meets": {"<layer>": ["<layer it meets>", ...]}: a listed layer meets only those; a pair meets unless
// one side lists layers without the other.
void readMeets(const Json& meets, const std::map<std::string, int>& byName,
               std::array<std::uint32_t, 32>& matrix, std::vector<DataIssue>& issues) {
  auto issue = [&](const std::string& field, const std::string& message) {
    issues.push_back(DataIssue{"layers.json", "", field, message});
  };
  if (!meets.is_object()) {
    issue(kMeets, "expected {\"<layer>\": [\"<layer it meets>\", ...]}, got " + JsonFile::describe(meets));
    return;
  }
  auto layerOf = [&](const std::string& field, const std::string& name) -> int {
    auto it = byName.find(name);
    if (it != byName.end()) return it->second;
    issue(field, "unknown layer '" + name + "'");
    return -1;
  };
  // Entries only clear bits, so their order does not matter. If layer 3 lists only layer 5, bits
  // other than 5 are cleared in row 3, and bit 3 is cleared in those other rows. A layer that does
  // not list itself stops meeting itself.
  for (const auto& [name, list] : meets.items()) {
    const std::string field = std::string(kMeets) + "." + name;
    const int a = layerOf(field, name);
    if (!list.is_array()) {
      issue(field, "expected a list of layer names, got " + JsonFile::describe(list));
      continue;
    }
    std::uint32_t meet = 0;
    for (const auto& other : list) {
      if (!other.is_string()) {
        issue(field, "expected a layer name, got " + JsonFile::describe(other));
        continue;
      }
      if (const int b = layerOf(field, other.get<std::string>()); b >= 0) meet |= 1u << b;
    }
    // An unknown layer has no row to change, but its list was still read so that faults in it are
    // reported.
    if (a < 0) continue;
    for (int b = 0; b < 32; ++b)
      if (!((meet >> b) & 1u)) {
        matrix[a] &= ~(1u << b);
        // Clearing both sides keeps the matrix symmetric, so a pair can be looked up in either
        // order.
        matrix[b] &= ~(1u << a);
      }
  }
}

}  // namespace

const DataLibrary::LayerTable& DataLibrary::layers(const std::string& dataDir) {
  if (auto it = layers_.find(dataDir); it != layers_.end()) return it->second;
  // Stored before the file is read, so the defaults and any faults are kept as well. A folder
  // without layers.json is no fault: it has the two built-in names, and all layers meet.
  LayerTable& table = layers_[dataDir];
  table.byName = {{"Default", 0}, {"IgnoreRaycast", LayerMask::kIgnoreRaycast}};
  table.matrix.fill(0xFFFFFFFFu);
  if (!std::filesystem::is_regular_file(DataPath::join(dataDir, "layers.json"))) return table;
  try {
    const Json doc = JsonFile::read(dataDir, "layers.json");
    if (!doc.is_object()) {
      table.issues.push_back(DataIssue{"layers.json", "", "", "expected {\"<name>\": <layer 0..31>, ...}"});
      return table;
    }
    for (const auto& [name, value] : doc.items()) {
      if (name == kMeets) continue;
      // The range matters beyond the message: these numbers become shift counts and row indexes in
      // readMeets.
      if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 31)
        table.issues.push_back(DataIssue{"layers.json", "", name,
                                         "expected a layer number 0..31, got " + JsonFile::describe(value)});
      else
        table.byName[name] = value.get<int>();
    }
    // Comes after the loop because the names in "meets" are looked up in the finished table.
    if (doc.contains(kMeets)) readMeets(doc[kMeets], table.byName, table.matrix, table.issues);
  } catch (const DataError& e) {
    table.issues = e.issues();
  }
  return table;
}

std::optional<int> DataLibrary::layer(const std::string& dataDir, const std::string& name,
                                      IssueList& issues) {
  std::lock_guard lock(mutex_);
  const LayerTable& table = layers(dataDir);
  issues.add(table.issues);
  auto it = table.byName.find(name);
  // An unknown name adds no fault here; the empty result leaves that to the caller.
  if (it == table.byName.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> DataLibrary::layerNames(const std::string& dataDir, IssueList& issues) {
  std::lock_guard lock(mutex_);
  const LayerTable& table = layers(dataDir);
  issues.add(table.issues);
  std::vector<std::string> out;
  // The map is ordered, so the names come out sorted, built-in ones included.
  for (const auto& [name, layer] : table.byName) out.push_back(name);
  return out;
}

// Returns a copy, so the caller can go on using it after the lock is released.
std::array<std::uint32_t, 32> DataLibrary::layerMatrix(const std::string& dataDir, IssueList& issues) {
  std::lock_guard lock(mutex_);
  const LayerTable& table = layers(dataDir);
  issues.add(table.issues);
  return table.matrix;
}

std::string DataLibrary::assetPath(const void* object) const {
  std::lock_guard lock(mutex_);
  auto it = assetPaths_.find(object);
  return it == assetPaths_.end() ? std::string() : it->second;
}

bool DataLibrary::firstReport(const std::string& text) {
  std::lock_guard lock(mutex_);
  // True only the first time a text is given since the last clear().
  return reported_.insert(text).second;
}

// asset() hands out plain pointers that do not keep their objects alive, so they must not be used
// after this unless something else owns the object. Templates are shared and live on with their
// holders. The address table has to go along with the assets, as a later object may get the same
// address.
void DataLibrary::clear() {
  std::lock_guard lock(mutex_);
  reported_.clear();
  assets_.clear();
  assetPaths_.clear();
  templates_.clear();
  layers_.clear();
}

}  // namespace engine
