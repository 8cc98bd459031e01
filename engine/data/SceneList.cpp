/*
 * Reads the ordered list of scenes and looks entries up by index, path or name. read() normalizes
 * the paths and collects the faults of single entries before throwing, so one run reports them
 * together. The position in paths_ is the scene's index, which both lookups rely on.
 */
#include "engine/data/SceneList.h"

#include <filesystem>
#include <stdexcept>

#include "engine/data/DataError.h"
#include "engine/data/DataPath.h"
#include "engine/data/JsonFile.h"

namespace engine {

SceneList SceneList::read(const std::string& dataDir) {
  SceneList list;
  if (!std::filesystem::is_regular_file(DataPath::join(dataDir, kFile))) return list;
  const JsonFile::Json doc = JsonFile::read(dataDir, kFile);
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
    throw DataError(DataIssue{kFile, "", "scenes", "expected {\"scenes\": [\"scenes/<file>.json\", ...]}"});
  std::vector<DataIssue> issues;
  for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
    const JsonFile::Json& item = doc["scenes"][i];
    const std::string field = "scenes[" + std::to_string(i) + "]";
    if (!item.is_string()) {
      issues.push_back(DataIssue{kFile, "", field, "expected a scene file, got " + JsonFile::describe(item)});
      continue;
    }
    try {
      list.paths_.push_back(DataPath::normalize(item.get<std::string>()));
    } catch (const std::invalid_argument& e) {
      issues.push_back(DataIssue{kFile, "", field, e.what()});
    }
  }
  // Throwing here also keeps the indexes true: bad entries were skipped above, and without entry 1
  // of 3, entry 2 would sit at index 1.
  if (!issues.empty()) throw DataError(std::move(issues));
  return list;
}

std::string SceneList::path(int index) const {
  return index >= 0 && index < count() ? paths_[static_cast<std::size_t>(index)] : std::string();
}

int SceneList::indexOf(const std::string& nameOrPath) const {
  for (int i = 0; i < count(); ++i) {
    const std::string& p = paths_[static_cast<std::size_t>(i)];
    // When two scenes share a stem, the earlier one answers to the name.
    if (p == nameOrPath || DataPath::stem(p) == nameOrPath) return i;
  }
  return -1;
}

}  // namespace engine
