#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/data/ResourceRef.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with a material at its object's transform while enabled and active. Scene data names the
// mesh and material; they are looked up (RenderAssets) on first use.
class MeshRenderer : public Component {
 public:
  const std::shared_ptr<const Mesh>& mesh() const;
  void setMesh(std::shared_ptr<const Mesh> mesh);
  void setMesh(PrimitiveType type) { setMesh(Mesh::primitive(type)); }

  // The shared material (never null: the default material when none was given or found).
  const std::shared_ptr<Material>& material() const;
  void setMaterial(std::shared_ptr<Material> material);
  // The material data names, looked up now.
  void setMaterial(const MaterialRef& ref);
  // The name last given by data or setMaterial(ref); empty after setMaterial(pointer).
  const MaterialRef& materialRef() const { return materialRef_; }
  // Looks the mesh and the material up (a terrain builds its mesh) while the scene builds, so the first
  // frame drawn does not.
  void preload();

 protected:
  // Brings mesh_ up to date before it is read (terrain meshes build here).
  virtual void refreshMesh() const;

  mutable std::shared_ptr<const Mesh> mesh_;

 private:
  friend void registerRenderComponents();

  MeshRef meshRef_;
  MaterialRef materialRef_;
  mutable std::string resolvedMesh_, resolvedMaterial_;
  mutable std::shared_ptr<Material> material_;
};

}  // namespace engine
