/*
 * Builds one shared grey material on the first call and returns that instance afterwards.
 */
#include "engine/render/Material.h"

namespace engine {

const std::shared_ptr<Material>& Material::defaultMaterial() {
  static const std::shared_ptr<Material> material =
      std::make_shared<Material>("Default", Color(0.8f, 0.8f, 0.8f, 1.0f));
  return material;
}

}  // namespace engine
