#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/TerrainData.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Cone, Plane };

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // the face's: every corner of a triangle shares it (flat shading)
  glm::vec3 smoothNormal{0.0f, 1.0f, 0.0f};  // averaged over faces meeting at the point (outline hull)
  std::uint32_t color = 0xFFFFFFFFu;         // RGBA8, little-endian: r in the low byte
};

// Triangles for the low-poly look: no shared corners, so each face is lit as one flat colour. Faces wind
// so that cross(b - a, c - a) points outwards.
class Mesh {
 public:
  // A run of the mesh's triangles with bounds of its own, which a renderer leaves out when they lie
  // outside the view (a terrain's tiles). Chunks follow each other: each starts where the one before ends.
  // A chunk may also come coarse (coarseTriangleCount > 0): a run of coarseVertices() that covers the same
  // ground with fewer, larger faces, off its true surface by at most coarseError (local units, along y),
  // and meeting its neighbours, coarse or not, without a gap.
  struct Chunk {
    int firstTriangle = 0, triangleCount = 0;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    int coarseFirstTriangle = 0, coarseTriangleCount = 0;
    float coarseError = 0.0f;
  };
  // A draw names its chunks in a 64-bit mask: a mesh has at most this many.
  static constexpr int kMaxChunks = 64;

  Mesh() = default;
  // Every three vertices make a triangle; normals are computed from the corners.
  explicit Mesh(std::vector<glm::vec3> trianglePositions, Color color = Color::white());

  // Unit primitives, shared: a 1×1×1 box, a sphere of diameter 1, a cylinder and a capsule 2 tall and 1
  // across, a cone 1 tall (apex up) with a base 1 across, all centred on the origin; a 10×10 plane in XZ
  // facing +Y.
  static std::shared_ptr<const Mesh> primitive(PrimitiveType type);
  static std::optional<PrimitiveType> primitiveNamed(std::string_view name);

  static Mesh box(const glm::vec3& size);
  static Mesh sphere(float radius, int segments = 12, int rings = 8);
  static Mesh cylinder(float radius, float height, int segments = 12);
  static Mesh capsule(float radius, float height, int segments = 12, int capRings = 3);
  static Mesh cone(float radius, float height, int segments = 12);
  static Mesh plane(float width, float depth);
  // The heightfield in its local space (x 0..size.x, z 0..size.z), two triangles a cell, shaded a little
  // lighter with height; in chunks of square tiles, at most 8 a side, row by row. A tile an even number of
  // cells each way also comes coarse, in cells twice as large (its edges keep every point, so that it
  // meets a fine neighbour without a crack).
  static Mesh terrain(const TerrainData& data);

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  int triangleCount() const { return static_cast<int>(vertices_.size() / 3); }
  const glm::vec3& boundsMin() const { return min_; }
  const glm::vec3& boundsMax() const { return max_; }
  // Empty for a mesh of one piece.
  const std::vector<Chunk>& chunks() const { return chunks_; }
  // The chunks' coarse triangles, chunk after chunk; empty when no chunk comes coarse.
  const std::vector<MeshVertex>& coarseVertices() const { return coarse_; }
  // Triangles of the chunks set in the mask (all of them for a mesh of one piece), those also set in
  // coarseMask counted coarse where they come so.
  int triangleCount(std::uint64_t chunkMask, std::uint64_t coarseMask = 0) const;
  // The same triangles as one piece, drawn whole wherever any of it is in view.
  Mesh withoutChunks() const {
    Mesh m = *this;
    m.chunks_.clear();
    m.coarse_.clear();
    return m;
  }

  static std::uint32_t packColor(const Color& c);

 private:
  void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, std::uint32_t color);
  static void appendFace(std::vector<MeshVertex>& out, const glm::vec3& a, const glm::vec3& b,
                         const glm::vec3& c, std::uint32_t color);
  void addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
               std::uint32_t color);
  void finish();

  std::vector<MeshVertex> vertices_;
  std::vector<Chunk> chunks_;
  std::vector<MeshVertex> coarse_;
  glm::vec3 min_{0.0f}, max_{0.0f};
};

}  // namespace engine
