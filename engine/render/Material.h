#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// How a mesh renderer colours its faces. Materials are shared: a change shows on every renderer that
// uses the material. Shader keywords switch optional parts; "_EMISSION" adds emissionColor unlit.
class Material {
 public:
  static constexpr const char* kEmission = "_EMISSION";

  explicit Material(std::string name = {}, Color color = Color::white())
      : name(std::move(name)), color(color) {}

  void enableKeyword(const std::string& keyword) {
    if (!isKeywordEnabled(keyword)) keywords.push_back(keyword);
  }
  void disableKeyword(const std::string& keyword) { std::erase(keywords, keyword); }
  bool isKeywordEnabled(const std::string& keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
  }

  // Light grey, for renderers that were given none.
  static const std::shared_ptr<Material>& defaultMaterial();

  std::string name;
  Color color = Color::white();  // alpha below 1 draws blended, after the opaque faces
  Color emissionColor = Color::black();
  std::vector<std::string> keywords;  // enabled ones; a few at most
};

}  // namespace engine
