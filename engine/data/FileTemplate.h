#pragma once

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/data/ObjectNode.h"

namespace engine {

// A template file, expanded and checked once, that builds copies of its object tree.
class FileTemplate : public ObjectTemplate {
 public:
  FileTemplate(std::string dataDir, std::string path, std::unique_ptr<ObjectNode> root);

  const std::string& path() const { return path_; }
  const ObjectNode& root() const { return *root_; }

  // Faults were reported when the template was read; any met here again are logged.
  GameObject& build(Scene& scene, Transform* parent) const override;

 private:
  std::string dataDir_;
  std::string path_;
  std::unique_ptr<ObjectNode> root_;
};

}  // namespace engine
