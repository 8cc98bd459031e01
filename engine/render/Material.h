#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/core/Color.h"

namespace engine {

// How a mesh renderer colours its faces. Materials are shared: a change shows on every renderer that
// uses the material. Shader keywords switch optional parts; "_EMISSION" adds emissionColor unlit.
class Material {
 public:
  static constexpr const char* kEmission = "_EMISSION";

  explicit Material(std::string name = {}, Color color = Color::white())
      : name(std::move(name)), color(color) {}

  void enableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
  void disableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
  bool isKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
  const std::set<std::string>& keywords() const { return keywords_; }

  // Light grey, for renderers that were given none.
  static const std::shared_ptr<Material>& defaultMaterial();

  std::string name;
  Color color = Color::white();  // alpha below 1 draws blended, after the opaque faces
  Color emissionColor = Color::black();

 private:
  std::set<std::string> keywords_;
};

}  // namespace engine
