/*
 * Turns a resource path into a pointer to a shared asset of the requested type. The path gains its
 * folder and extension and is normalized, then DataLibrary supplies the object from the data
 * directory held here. Faults are gathered in one list and logged at the end, and the caller sees
 * only null.
 */
#include "engine/data/Resources.h"

#include <mutex>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/DataPath.h"

namespace engine {
namespace {

std::mutex g_dirMutex;
std::string g_dataDir = "data";

}  // namespace

void Resources::setDataDir(std::string dataDir) {
  std::lock_guard lock(g_dirMutex);
  g_dataDir = std::move(dataDir);
}

std::string Resources::dataDir() {
  std::lock_guard lock(g_dirMutex);
  return g_dataDir;
}

std::string Resources::filePath(const std::string& resourcePath) {
  return "resources/" + resourcePath + ".json";
}

void* Resources::load(std::type_index type, const std::string& resourcePath) {
  IssueList issues;
  void* out = nullptr;
  try {
    const std::string path = DataPath::normalize(filePath(resourcePath));
    DataLibrary::Asset asset = DataLibrary::instance().asset(dataDir(), path, issues);
    if (asset.object) {
      // The template overload casts this void* straight to T*, so it must already point at the
      // requested type; upcast yields null when the asset's class doesn't fit.
      out = Registry::upcast(*asset.info, type, asset.object);
      if (!out) {
        const ClassInfo* wanted = Registry::find(type);
        issues.add(DataIssue{
            path, "", "type",
            "is a " + asset.info->name + ", not a " + (wanted ? wanted->name : shortTypeName(type))});
      }
    }
  } catch (const std::invalid_argument& e) {
    issues.add(DataIssue{"", "", "", "resource \"" + resourcePath + "\": " + e.what()});
  }
  // Several places load the same settings; a broken file is one fault, logged once.
  for (const DataIssue& i : issues.issues())
    if (DataLibrary::instance().firstReport(i.text())) log::error(i.text());
  return out;
}

}  // namespace engine
