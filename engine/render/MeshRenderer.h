#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with a material at its object's transform while enabled and active.
class MeshRenderer : public Component {
 public:
  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
  void setMesh(PrimitiveType type) { mesh_ = Mesh::primitive(type); }

  // The shared material (never null: the default material when none was given).
  const std::shared_ptr<Material>& material() const {
    return material_ ? material_ : Material::defaultMaterial();
  }
  void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Material> material_;
};

}  // namespace engine
