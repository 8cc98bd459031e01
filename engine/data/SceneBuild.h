#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/IssueList.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/ObjectExpander.h"
#include "engine/data/PiecewiseJson.h"

namespace engine {

// One scene file read and built in short steps, so a frame loop can load a scene between frames without
// a thread. The file is parsed a piece at a time, then its objects expanded and created one by one,
// depth first in content order, and their fields set a few components at a time: the same work, in the
// same order, as in one go, so the scene, its instance ids and its faults are the same. The scene comes
// back built but not begun (SceneLoader::load is this, run to the end).
class SceneBuild {
 public:
  using Clock = std::chrono::steady_clock;

  SceneBuild(std::string dataDir, std::string path);
  ~SceneBuild();
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  // Works until `budget` has passed, at least one step; true once the scene is built. Throws DataError
  // listing every fault (and whatever a component's constructor throws); the build is then over.
  bool step(Clock::duration budget);
  // One step of work: a piece of the file, one object, or a few components' fields.
  bool stepOnce();
  bool finished() const { return stage_ == Stage::Done; }
  // 0..1 through the stages.
  float progress() const;
  // The built scene; null before it is built.
  std::unique_ptr<Scene> take();

 private:
  enum class Stage { Read, Parse, Header, Expand, Build, Fields, Check, Done };
  struct ExpandEntry {
    const JsonFile::Json* list;
    std::size_t next;
    ObjectNode* parent;  // null for the scene's roots
    std::string path;
    int depth;
  };
  struct BuildEntry {
    const ObjectNode* node;
    Transform* parent;
  };

  void read();
  void header();
  void expandOne();
  void buildOne();

  std::string dataDir_;
  std::string requested_;
  std::string path_;
  Stage stage_ = Stage::Read;
  std::optional<PiecewiseJson> json_;
  JsonFile::Json doc_;
  IssueList issues_;
  std::vector<std::string> expanding_;
  std::unique_ptr<Scene> scene_;
  std::optional<Scene::BuildScope> scope_;  // after scene_: closes first
  std::optional<ObjectExpander> expander_;
  std::optional<ObjectBuilder> builder_;
  std::vector<std::unique_ptr<ObjectNode>> roots_;
  std::vector<ExpandEntry> expandStack_;
  std::vector<BuildEntry> buildStack_;
  std::size_t rootCount_ = 0;
  std::size_t nodeCount_ = 0;
  std::size_t built_ = 0;
  std::size_t components_ = 0;
  std::size_t fieldsSet_ = 0;
};

}  // namespace engine
