#include "engine/data/SceneLoader.h"

#include "engine/data/DataError.h"
#include "engine/data/DataPath.h"
#include "engine/data/IssueList.h"
#include "engine/data/JsonFile.h"
#include "engine/data/NameHint.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/ObjectExpander.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneList.h"

namespace engine {
namespace {

using Json = JsonFile::Json;

}  // namespace

SceneLoader::SceneLoader(std::string dataDir) : dataDir_(std::move(dataDir)) {}

std::unique_ptr<Scene> SceneLoader::load(const std::string& requested,
                                         const std::function<void(float)>& progress) const {
  const auto report = [&](float p) {
    if (progress) progress(p);
  };
  std::string path;
  try {
    path = DataPath::normalize(requested);
  } catch (const std::invalid_argument& e) {
    throw DataError(DataIssue{requested, "", "", std::string("bad scene path: ") + e.what()});
  }
  IssueList issues;
  const Json doc = JsonFile::read(dataDir_, path);
  report(0.1f);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw DataError(DataIssue{path, "", "", "a scene is {\"name\", \"executionOrder\", \"objects\": [...]}"});
  for (const auto& [key, value] : doc.items())
    if (key != "name" && key != "executionOrder" && key != "objects")
      issues.add(DataIssue{path, "", key,
                           "unknown key; a scene has name, executionOrder and objects" +
                               nameHint(key, {"name", "executionOrder", "objects"})});

  std::string name = DataPath::stem(path);
  if (doc.contains("name")) {
    if (doc["name"].is_string())
      name = doc["name"].get<std::string>();
    else
      issues.add(DataIssue{path, "", "name", "expected a string, got " + JsonFile::describe(doc["name"])});
  }
  auto scene = std::make_unique<Scene>(name);
  try {
    scene->setBuildIndex(SceneList::read(dataDir_).indexOf(path));
  } catch (const DataError& e) {
    issues.add(e.issues());
  }

  if (doc.contains("executionOrder")) {
    const Json& order = doc["executionOrder"];
    if (!order.is_object()) {
      issues.add(DataIssue{path, "", "executionOrder",
                           "expected {\"<Class>\": <priority>, ...}, got " + JsonFile::describe(order)});
    } else {
      for (const auto& [cls, priority] : order.items()) {
        const ClassInfo* info = Registry::find(cls);
        const std::string field = "executionOrder." + cls;
        if (!info || info->asset) {
          issues.add(DataIssue{
              path, "", field,
              "unknown component type \"" + cls + "\"" + nameHint(cls, Registry::classNames(false))});
        } else if (!priority.is_number_integer()) {
          issues.add(
              DataIssue{path, "", field, "expected a whole number, got " + JsonFile::describe(priority)});
        } else {
          scene->setExecutionOrder(info->type, priority.get<int>());
        }
      }
    }
  }

  std::vector<std::string> expanding;
  ObjectExpander expander(dataDir_, path, false, issues, expanding);
  std::vector<std::unique_ptr<ObjectNode>> roots;
  const Json& objects = doc["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (auto node = expander.expand(objects[i], "", 0)) roots.push_back(std::move(node));
    report(0.1f + 0.4f * static_cast<float>(i + 1) / static_cast<float>(objects.size()));
  }
  {
    Scene::BuildScope scope(*scene);
    ObjectBuilder builder(*scene, dataDir_, issues);
    for (std::size_t i = 0; i < roots.size(); ++i) {
      builder.create(*roots[i], nullptr);
      report(0.5f + 0.4f * static_cast<float>(i + 1) / static_cast<float>(roots.size()));
    }
    builder.applyFields();
  }
  issues.throwIfAny();
  report(1.0f);
  return scene;
}

std::unique_ptr<Scene> SceneLoader::load(int buildIndex) const {
  return load(resolve(buildIndex));
}

std::string SceneLoader::resolve(int buildIndex) const {
  const SceneList list = SceneList::read(dataDir_);
  const std::string path = list.path(buildIndex);
  if (path.empty())
    throw DataError(DataIssue{SceneList::kFile, "", "",
                              "no scene with build index " + std::to_string(buildIndex) + " (the list has " +
                                  std::to_string(list.count()) + ")"});
  return path;
}

std::string SceneLoader::resolve(const std::string& nameOrPath) const {
  const SceneList list = SceneList::read(dataDir_);
  const int index = list.indexOf(nameOrPath);
  return index >= 0 ? list.path(index) : nameOrPath;
}

std::vector<DataIssue> SceneLoader::check(const std::string& path) const {
  try {
    load(path);
  } catch (const DataError& e) {
    return e.issues();
  }
  return {};
}

}  // namespace engine
