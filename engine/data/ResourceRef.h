#pragma once

#include <string>
#include <utility>

namespace engine {

// A sprite, material, mesh or sound clip named in data. The renderer (or the audio, for a clip) resolves the
// name; data only carries it.
template <class Tag>
struct ResourceRef {
  std::string name;

  ResourceRef() = default;
  explicit ResourceRef(std::string n) : name(std::move(n)) {}
  bool empty() const { return name.empty(); }
  friend bool operator==(const ResourceRef&, const ResourceRef&) = default;
};

struct SpriteTag {};
struct MaterialTag {};
struct MeshTag {};
struct ClipTag {};
using SpriteRef = ResourceRef<SpriteTag>;
using MaterialRef = ResourceRef<MaterialTag>;
using MeshRef = ResourceRef<MeshTag>;
using ClipRef = ResourceRef<ClipTag>;

}  // namespace engine
