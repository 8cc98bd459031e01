/*
 * Resolves the mesh and material names of a renderer lazily: each getter compares the name in its
 * reference with the one last resolved, and asks RenderAssets again only when they differ. A name
 * that found nothing is therefore not looked up on every read.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderAssets.h"

namespace engine {

void MeshRenderer::refreshMesh() const {
  if (meshRef_.name != resolvedMesh_) {
    resolvedMesh_ = meshRef_.name;
    mesh_ = RenderAssets::mesh(meshRef_.name);
  }
}

void MeshRenderer::preload() {
  refreshMesh();
  material();
}

const std::shared_ptr<const Mesh>& MeshRenderer::mesh() const {
  refreshMesh();
  return mesh_;
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> mesh) {
  // With both names emptied they compare equal, so the next refreshMesh() leaves the pointer given
  // here in place.
  meshRef_ = {};
  resolvedMesh_.clear();
  mesh_ = std::move(mesh);
}

const std::shared_ptr<Material>& MeshRenderer::material() const {
  if (materialRef_.name != resolvedMaterial_) {
    resolvedMaterial_ = materialRef_.name;
    material_ = RenderAssets::material(materialRef_.name);
  }
  return material_ ? material_ : Material::defaultMaterial();
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
  materialRef_ = {};
  resolvedMaterial_.clear();
  material_ = std::move(material);
}

void MeshRenderer::setMaterial(const MaterialRef& ref) {
  materialRef_ = ref;
  resolvedMaterial_ = ref.name;
  material_ = RenderAssets::material(ref.name);
}

}  // namespace engine
