#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Scene.h"

namespace engine {

// A template file named in data, ready to be copied with Scene::instantiate(*ref, parent).
class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(std::string path, std::shared_ptr<const ObjectTemplate> source)
      : path_(std::move(path)), source_(std::move(source)) {}

  const std::string& path() const { return path_; }
  explicit operator bool() const { return source_ != nullptr; }
  const ObjectTemplate* get() const { return source_.get(); }
  const ObjectTemplate& operator*() const { return *source_; }

 private:
  std::string path_;
  std::shared_ptr<const ObjectTemplate> source_;
};

}  // namespace engine
