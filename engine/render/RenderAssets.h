#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Materials and meshes by the names scene data gives them. Meshes: the primitive names ("Box", "Sphere",
// ...) and any defined ones. Materials: defined ones, or whatever the installed loader finds (the data
// layer reads material assets). Each name is resolved once and shared, so a keyword switched on a
// material shows on every renderer that names it. Unknown names resolve to null and are reported once.
class RenderAssets {
 public:
  using MaterialLoader = std::function<std::shared_ptr<Material>(const std::string& name)>;

  static void setMaterialLoader(MaterialLoader loader);
  static void defineMaterial(const std::string& name, std::shared_ptr<Material> material);
  static void defineMesh(const std::string& name, std::shared_ptr<const Mesh> mesh);

  static std::shared_ptr<Material> material(const std::string& name);
  static std::shared_ptr<const Mesh> mesh(const std::string& name);
  // Whether `mesh(name)` would find one, reporting nothing.
  static bool hasMesh(const std::string& name);

  // Meshes made since the last call (primitives on first use, terrains as they build), for a renderer to
  // upload before they are first drawn: a scene loading in the background makes them while another plays.
  // Only the latest kMaxNew are kept when nothing takes them.
  static constexpr std::size_t kMaxNew = 256;
  static void madeMesh(const std::shared_ptr<const Mesh>& mesh);
  static std::vector<std::weak_ptr<const Mesh>> takeNewMeshes();

  // Forgets the loader and every name (tests).
  static void clear();
};

}  // namespace engine
