#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// A mesh's corners as the GPU draws them: each vertex stored once and triangles drawn through indices.
struct IndexedMesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three a triangle, winding as in the mesh
};

// Indexes a flat-shaded mesh (every three corners a triangle, each corner carrying its face's normal and
// colour) for shaders that take a face's normal and colour from its last corner, as GL's flat outputs
// do, and only the position and the smoothed normal from the other two. A triangle's corners are turned
// so that its last one can be a vertex already stored with the same face attributes, and its other two
// are any vertex stored at their point: a heightfield then needs about one vertex a triangle, not three.
IndexedMesh indexFlatShaded(const std::vector<MeshVertex>& corners);

}  // namespace engine
