/*
 * Walks the data folder for JSON files, sorts them into kinds by folder or content, and loads each
 * through the loader for its kind to collect faults. The scene list and the layer table are
 * recognised by file name before kindOf is asked. All loaders add to one issue list, which is
 * printed at the end, and its size is the return value.
 */
#include "engine/data/DataCheck.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/DataPath.h"
#include "engine/data/IssueList.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneList.h"
#include "engine/data/SceneLoader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// rfind from position 0 can match only at the start, so this is a prefix test that does not search
// the rest of the path.
bool under(const std::string& path, const std::string& folder) {
  return path.rfind(folder, 0) == 0;
}

// A list that cannot be read throws and adds its own faults; a readable one is checked entry by
// entry for files that do not exist.
void checkList(const std::string& dataDir, IssueList& issues) {
  try {
    const SceneList list = SceneList::read(dataDir);
    std::error_code ec;
    for (int i = 0; i < list.count(); ++i)
      if (!fs::is_regular_file(DataPath::join(dataDir, list.path(i)), ec))
        issues.add(DataIssue{SceneList::kFile, "", "scenes[" + std::to_string(i) + "]",
                             "cannot open \"" + list.path(i) + "\" in the data folder"});
  } catch (const DataError& e) {
    issues.add(e.issues());
  }
}

// Files outside the known folders are checked when their content says what they are; other JSON (read by
// other parts of the game) is left alone.
enum class Kind { Scene, Template, Asset, Other };

// The folder decides first, without opening the file. Elsewhere an "objects" key means a scene and
// a "type" naming a registered asset class means an asset. A file that cannot be read tells
// nothing and ends up as Other.
Kind kindOf(const std::string& dataDir, const std::string& rel) {
  if (under(rel, "scenes/")) return Kind::Scene;
  if (under(rel, "templates/")) return Kind::Template;
  if (under(rel, "resources/")) return Kind::Asset;
  try {
    const JsonFile::Json doc = JsonFile::read(dataDir, rel);
    if (doc.is_object() && doc.contains("objects")) return Kind::Scene;
    if (doc.is_object() && doc.contains("type") && doc["type"].is_string()) {
      const ClassInfo* info = Registry::find(doc["type"].get<std::string>());
      if (info && info->asset) return Kind::Asset;
    }
  } catch (const DataError&) {
  }
  return Kind::Other;
}

}  // namespace

int checkData(const std::string& dataDir, std::ostream& out, FieldReader::NameCheck names) {
  // Only while this check runs.
  struct NamesInUse {
    explicit NamesInUse(FieldReader::NameCheck names) { FieldReader::setNameCheck(std::move(names)); }
    // The destructor clears the check on the early return and on an exception as well. It sets an
    // empty check and does not bring back an earlier one.
    ~NamesInUse() { FieldReader::setNameCheck({}); }
  } inUse(std::move(names));
  IssueList issues;
  std::vector<std::string> files;
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec)) {
    out << dataDir << ": not a data folder\n";
    // Counts as one fault, so the caller does not take a wrong folder for a good result.
    return 1;
  }
  for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json")
      files.push_back(fs::relative(it->path(), dataDir).generic_string());
  // Directory order is unspecified; sorting gives the same report order on each run.
  std::sort(files.begin(), files.end());

  int checked = 0;
  for (const std::string& rel : files) {
    ++checked;
    if (rel == "layers.json") {
      // Called for the faults it adds; the names themselves are not used here.
      DataLibrary::instance().layerNames(dataDir, issues);
    } else if (rel == SceneList::kFile) {
      checkList(dataDir, issues);
    } else {
      switch (kindOf(dataDir, rel)) {
        case Kind::Scene:
          issues.add(SceneLoader(dataDir).check(rel));
          break;
        case Kind::Template: {
          // Starts empty for each file, as no other template is being expanded around it.
          std::vector<std::string> expanding;
          DataLibrary::instance().objectTemplate(dataDir, rel, issues, expanding);
          break;
        }
        case Kind::Asset:
          DataLibrary::instance().asset(dataDir, rel, issues);
          break;
        case Kind::Other:
          // Takes back the count made above, so files left alone do not show in the total.
          --checked;
          break;
      }
    }
  }
  for (const DataIssue& i : issues.issues()) out << i.text() << '\n';
  out << checked << " data files checked, " << issues.size() << (issues.size() == 1 ? " fault" : " faults")
      << '\n';
  return static_cast<int>(issues.size());
}

}  // namespace engine
