/*
 * Keeps one process-wide table of materials and one of meshes, filled on first request and shared
 * by all who ask for the same name. A failed lookup is stored as null too, which is why its
 * warning appears once. Meshes made along the way are also listed weakly, until takeNewMeshes()
 * hands the list over and starts an empty one.
 */
#include "engine/render/RenderAssets.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
  RenderAssets::MaterialLoader loader;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;  // null: known to be missing
  std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes;
  // Weak, so that waiting here does not keep a dropped mesh alive.
  std::vector<std::weak_ptr<const Mesh>> made;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void RenderAssets::setMaterialLoader(MaterialLoader loader) {
  State& s = state();
  s.loader = std::move(loader);
  // Names that failed before get another try with the new loader; materials already found stay as
  // they are.
  std::erase_if(s.materials, [](const auto& entry) { return entry.second == nullptr; });
}

void RenderAssets::defineMaterial(const std::string& name, std::shared_ptr<Material> material) {
  state().materials[name] = std::move(material);
}

void RenderAssets::defineMesh(const std::string& name, std::shared_ptr<const Mesh> mesh) {
  state().meshes[name] = std::move(mesh);
}

std::shared_ptr<Material> RenderAssets::material(const std::string& name) {
  if (name.empty()) return nullptr;
  State& s = state();
  if (auto it = s.materials.find(name); it != s.materials.end()) return it->second;
  std::shared_ptr<Material> found;
  // A loader that throws counts as finding nothing: the error is logged and the name is stored as
  // null below.
  if (s.loader) {
    try {
      found = s.loader(name);
    } catch (const std::exception& e) {
      log::error("material \"" + name + "\": " + e.what());
    }
  }
  if (!found) log::warn("material \"" + name + "\" is not known; its renderers draw in the default material");
  s.materials[name] = found;
  return found;
}

std::shared_ptr<const Mesh> RenderAssets::mesh(const std::string& name) {
  if (name.empty()) return nullptr;
  State& s = state();
  if (auto it = s.meshes.find(name); it != s.meshes.end()) return it->second;
  std::shared_ptr<const Mesh> found;
  if (auto type = Mesh::primitiveNamed(name)) found = Mesh::primitive(*type);
  // Reached only when the name is not in the table yet, so later requests for a primitive do not
  // list it again.
  if (found) madeMesh(found);
  if (!found) log::warn("mesh \"" + name + "\" is not known; its renderers draw nothing");
  s.meshes[name] = found;
  return found;
}

bool RenderAssets::hasMesh(const std::string& name) {
  const State& s = state();
  // A stored entry decides before the primitive names do, as in mesh(), but nothing is made or
  // stored here.
  if (auto it = s.meshes.find(name); it != s.meshes.end()) return it->second != nullptr;
  return Mesh::primitiveNamed(name).has_value();
}

void RenderAssets::madeMesh(const std::shared_ptr<const Mesh>& mesh) {
  std::vector<std::weak_ptr<const Mesh>>& made = state().made;
  // The oldest entry makes way, so the list never grows past kMaxNew.
  if (made.size() >= kMaxNew) made.erase(made.begin());
  made.push_back(mesh);
}

std::vector<std::weak_ptr<const Mesh>> RenderAssets::takeNewMeshes() {
  return std::exchange(state().made, {});
}

void RenderAssets::clear() {
  state() = State{};
}

}  // namespace engine
