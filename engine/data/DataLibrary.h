#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/data/DataIssue.h"
#include "engine/data/IssueList.h"
#include "engine/data/Registry.h"

namespace engine {

class FileTemplate;

// Content loaded once per run and shared by everything that names it: data assets, prepared templates and
// the layer names of a data folder. Safe to ask from several threads, for tools that load on their own.
class DataLibrary {
 public:
  static DataLibrary& instance();

  struct Asset {
    const ClassInfo* info = nullptr;
    void* object = nullptr;
  };
  // The asset in `path` (relative to the data folder), read on first use. Faults inside the file go to
  // `issues` every time it is asked for and give an empty Asset; a path that names no readable file throws
  // std::invalid_argument, for the caller to report where the path was written.
  Asset asset(const std::string& dataDir, const std::string& path, IssueList& issues);
  // The same for a template file. `expanding` holds the templates being expanded around this one (to find
  // cycles); references from fields pass an empty list.
  std::shared_ptr<const FileTemplate> objectTemplate(const std::string& dataDir, const std::string& path,
                                                     IssueList& issues, std::vector<std::string>& expanding);
  // A layer by name: "Default" (0), "IgnoreRaycast" (2) and the names in <data>/layers.json.
  std::optional<int> layer(const std::string& dataDir, const std::string& name, IssueList& issues);
  std::vector<std::string> layerNames(const std::string& dataDir, IssueList& issues);
  // Which layers meet in physics: bit b of entry a. All pairs unless layers.json's "meets" says otherwise.
  std::array<std::uint32_t, 32> layerMatrix(const std::string& dataDir, IssueList& issues);
  // The file an asset was read from; "" for an object that did not come from a file.
  std::string assetPath(const void* object) const;
  // True the first time a fault's text is offered since the last clear(): the library caches faulty
  // assets, and each caller that asks for one again should not log the same fault again.
  bool firstReport(const std::string& text);
  // Forgets everything; assets handed out before dangle, so only tests call this.
  void clear();

 private:
  struct AssetEntry {
    const ClassInfo* info = nullptr;
    std::shared_ptr<void> object;
    std::vector<DataIssue> issues;
  };
  struct TemplateEntry {
    std::shared_ptr<const FileTemplate> source;
    std::vector<DataIssue> issues;
  };
  struct LayerTable {
    std::map<std::string, int> byName;
    std::array<std::uint32_t, 32> matrix;
    std::vector<DataIssue> issues;
  };

  const LayerTable& layers(const std::string& dataDir);

  mutable std::recursive_mutex mutex_;
  std::map<std::string, AssetEntry> assets_;
  std::map<const void*, std::string> assetPaths_;
  std::map<std::string, TemplateEntry> templates_;
  std::map<std::string, LayerTable> layers_;
  std::set<std::string> reported_;
};

}  // namespace engine
