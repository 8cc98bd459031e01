/*
 * Checks the built-in shapes and the terrain meshes by working out the expected geometry a second
 * way. Vertices come in threes, one triple a triangle; a terrain's tiles are ranges of those
 * triangles, with a separate list for their coarse faces. The tile tests turn positions back into
 * grid points by dividing by the cell size and rounding, so triangles and edges compare as
 * integers, while heights are held against the samples.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/GridTerrain.h"

namespace {

using engine::Mesh;
using engine::PrimitiveType;

TEST(MeshTest, PrimitivesHaveTheirDocumentedSizeAndFaceOutwards) {
  struct Case {
    PrimitiveType type;
    glm::vec3 min, max;
  };
  const std::vector<Case> cases = {
      {PrimitiveType::Box, glm::vec3(-0.5f), glm::vec3(0.5f)},
      {PrimitiveType::Sphere, glm::vec3(-0.5f), glm::vec3(0.5f)},
      {PrimitiveType::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveType::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveType::Cone, glm::vec3(-0.5f), glm::vec3(0.5f)},
      {PrimitiveType::Plane, {-5, 0, -5}, {5, 0, 5}},
  };
  for (const Case& c : cases) {
    const Mesh& mesh = *Mesh::primitive(c.type);
    SCOPED_TRACE(static_cast<int>(c.type));
    ASSERT_GT(mesh.triangleCount(), 0);
    EXPECT_EQ(mesh.vertices().size() % 3, 0u);
    EXPECT_LT(glm::length(mesh.boundsMin() - c.min), 1e-5f);
    EXPECT_LT(glm::length(mesh.boundsMax() - c.max), 1e-5f);
    const auto& v = mesh.vertices();
    for (std::size_t i = 0; i < v.size(); i += 3) {
      const glm::vec3 a = v[i].position, b = v[i + 1].position, d = v[i + 2].position;
      // The corner order decides which way the normal points. A triangle without area gives NaN
      // here, and a less-than comparison with NaN is false, so it fails the check below too.
      const glm::vec3 n = glm::normalize(glm::cross(b - a, d - a));
      // Flat: the three corners share the face's own normal.
      for (std::size_t k = 0; k < 3; ++k) EXPECT_LT(glm::length(v[i + k].normal - n), 1e-4f);
      // The solids are convex and centred on the origin, so an outward normal has a positive
      // product with the face's centre. The plane passes through the origin, where that product is
      // 0, so it is checked for facing up instead.
      const glm::vec3 centroid = (a + b + d) / 3.0f;
      if (c.type == PrimitiveType::Plane)
        EXPECT_GT(n.y, 0.99f);
      else
        EXPECT_GT(glm::dot(n, centroid), 0.0f) << "face " << i / 3 << " points inwards";
    }
  }
}

TEST(MeshTest, SmoothNormalsAverageTheFacesMeetingAtACorner) {
  // At (0.5, 0.5, 0.5) three faces meet and their average is (0.577, 0.577, 0.577), the direction
  // of the corner itself. Averaging by triangles would fail where one face brings two and the
  // others one: that gives about (0.816, 0.408, 0.408).
  const Mesh& box = *Mesh::primitive(PrimitiveType::Box);
  for (const engine::MeshVertex& v : box.vertices())
    EXPECT_LT(glm::length(v.smoothNormal - glm::normalize(v.position)), 1e-4f);
}

TEST(MeshTest, PrimitivesAreFoundByName) {
  EXPECT_EQ(Mesh::primitiveNamed("Box"), PrimitiveType::Box);
  EXPECT_EQ(Mesh::primitiveNamed("Cube"), PrimitiveType::Box);
  EXPECT_EQ(Mesh::primitiveNamed("Capsule"), PrimitiveType::Capsule);
  EXPECT_EQ(Mesh::primitiveNamed("box"), std::nullopt);
  // This compares pointers: asking twice has to give the same Mesh object.
  EXPECT_EQ(Mesh::primitive(PrimitiveType::Sphere), Mesh::primitive(PrimitiveType::Sphere));
}

TEST(MeshTest, TerrainFollowsTheHeightfield) {
  engine::TerrainData data;
  data.resolution = 5;
  data.size = {40, 8, 20};
  // Samples go in row by row, x running fastest. The formula gives 0 at (0, 0) and 9 % 5 = 4, so a
  // full 1, at x = 0, z = 3; the heights therefore span the 0 to 8 that the bounds below expect.
  for (int z = 0; z < 5; ++z)
    for (int x = 0; x < 5; ++x) data.heights.push_back(static_cast<float>((x * 7 + z * 3) % 5) / 4.0f);
  const Mesh mesh = Mesh::terrain(data);
  EXPECT_EQ(mesh.triangleCount(), 4 * 4 * 2);
  EXPECT_LT(glm::length(mesh.boundsMin() - glm::vec3(0, 0, 0)), 1e-5f);
  EXPECT_LT(glm::length(mesh.boundsMax() - glm::vec3(40, 8, 20)), 1e-5f);
  for (const engine::MeshVertex& v : mesh.vertices()) {
    EXPECT_NEAR(v.position.y, data.heightAt(v.position.x, v.position.z), 1e-4f);
    EXPECT_GT(v.normal.y, 0.0f);
  }
}

// The tiles hold the heightfield's triangles, each once, whatever the grid divides into.
TEST(MeshTest, TerrainTilesCoverTheGridExactly) {
  for (int n : {2, 3, 9, 17, 24, 81, 128}) {
    SCOPED_TRACE("resolution " + std::to_string(n));
    const engine::TerrainData data =
        gridTerrain(n, {static_cast<float>(n) * 1.5f, 12, static_cast<float>(n)},
                    [](float x, float z) { return 0.5f + 0.4f * std::sin(x * 0.7f) * std::cos(z * 0.4f); });
    const Mesh mesh = Mesh::terrain(data);
    const auto& v = mesh.vertices();
    ASSERT_EQ(mesh.triangleCount(), (n - 1) * (n - 1) * 2);

    const auto& chunks = mesh.chunks();
    ASSERT_FALSE(chunks.empty());
    ASSERT_LE(chunks.size(), static_cast<std::size_t>(Mesh::kMaxChunks));
    // Holds the end of the previous tile. Each tile must start there and the last must end at the
    // mesh's count, so the ranges leave no gap and no overlap.
    int next = 0;
    for (const Mesh::Chunk& c : chunks) {
      EXPECT_EQ(c.firstTriangle, next);
      EXPECT_GT(c.triangleCount, 0);
      next = c.firstTriangle + c.triangleCount;
      for (int k = c.firstTriangle * 3; k < next * 3; ++k) {
        const glm::vec3& p = v[static_cast<std::size_t>(k)].position;
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, c.boundsMin)) &&
                    glm::all(glm::lessThanEqual(p, c.boundsMax)));
      }
    }
    EXPECT_EQ(next, mesh.triangleCount());
    // The argument is a bit mask of tiles: with all bits set the whole mesh is counted, with bit 0
    // alone the first tile.
    EXPECT_EQ(mesh.triangleCount(~std::uint64_t{0}), mesh.triangleCount());
    EXPECT_EQ(mesh.triangleCount(1), chunks[0].triangleCount);

    // Two triangles a cell, each once: triangles by the samples at their corners.
    const float sx = data.size.x / static_cast<float>(n - 1), sz = data.size.z / static_cast<float>(n - 1);
    using Triangle = std::array<int, 3>;
    std::vector<Triangle> got, want;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
      Triangle t{};
      for (std::size_t k = 0; k < 3; ++k) {
        const glm::vec3& p = v[i + k].position;
        const int x = static_cast<int>(std::lround(p.x / sx)), z = static_cast<int>(std::lround(p.z / sz));
        EXPECT_EQ(p.y, data.sample(x, z) * data.size.y);
        // The sample's index in the grid: with n = 9, x = 2 and z = 1 give 11. Sorting the three
        // takes winding and starting corner out of the comparison.
        t[k] = z * n + x;
      }
      std::sort(t.begin(), t.end());
      got.push_back(t);
    }
    for (int z = 0; z + 1 < n; ++z)
      for (int x = 0; x + 1 < n; ++x) {
        // Both triangles of a cell share the diagonal from a to a + n + 1: with n = 3 the first
        // cell gives {0, 1, 4} and {0, 3, 4}.
        const int a = z * n + x;
        want.push_back({a, a + 1, a + n + 1});
        want.push_back({a, a + n, a + n + 1});
      }
    // Sorting keeps duplicates, so a triangle that is missing or present twice makes the lists
    // unequal.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_TRUE(got == want);
  }
}

// A tile's coarse faces cover its ground once, lie on the heightfield's points, part from its fine faces
// by exactly the error they report, and meet the tile's border at the very points the fine ones do: any mix
// of fine and coarse tiles is without a crack.
TEST(MeshTest, CoarseTilesCoverTheSameGroundAndMeetTheirNeighbours) {
  for (int n : {17, 21, 33, 81, 128}) {
    SCOPED_TRACE("resolution " + std::to_string(n));
    const engine::TerrainData data = gridTerrain(
        n, {static_cast<float>(n - 1) * 3.0f, 30, static_cast<float>(n - 1) * 2.0f}, [](float x, float z) {
          // The surface has to bend within each coarse tile, because an error above 0 is demanded
          // further down and a flat tile would have none.
          return 0.5f + 0.3f * std::sin(x * 0.45f) * std::cos(z * 0.3f) +
                 0.05f * std::sin(x * 1.7f + z * 1.1f);
        });
    const Mesh mesh = Mesh::terrain(data);
    const float sx = data.size.x / static_cast<float>(n - 1), sz = data.size.z / static_cast<float>(n - 1);
    struct Grid {
      int x, z;
      float y;
    };
    auto grid = [&](const engine::MeshVertex& v) {
      return Grid{static_cast<int>(std::lround(v.position.x / sx)),
                  static_cast<int>(std::lround(v.position.z / sz)), v.position.y};
    };
    // Each tile's outline: the edges of its faces that lie on its border, as pairs of grid points.
    using Edge = std::array<int, 4>;
    auto borderEdges = [&](const std::vector<engine::MeshVertex>& v, int first, int count, int x0, int z0,
                           int x1, int z1) {
      std::vector<Edge> edges;
      for (int t = first; t < first + count; ++t)
        for (int k = 0; k < 3; ++k) {
          const Grid a = grid(v[static_cast<std::size_t>(t * 3 + k)]);
          const Grid b = grid(v[static_cast<std::size_t>(t * 3 + (k + 1) % 3)]);
          // Both ends must lie on the same border line; an edge between two different sides cuts
          // across a corner and does not count.
          const bool onBorder =
              (a.x == b.x && (a.x == x0 || a.x == x1)) || (a.z == b.z && (a.z == z0 || a.z == z1));
          if (!onBorder) continue;
          Edge e{a.x, a.z, b.x, b.z};
          // The smaller point goes first, so direction does not matter: (4, 0) to (2, 0) is kept
          // as {2, 0, 4, 0}.
          if (std::make_pair(e[2], e[3]) < std::make_pair(e[0], e[1])) e = {b.x, b.z, a.x, a.z};
          edges.push_back(e);
        }
      std::sort(edges.begin(), edges.end());
      return edges;
    };

    const auto& fine = mesh.vertices();
    const auto& coarse = mesh.coarseVertices();
    int coarseTiles = 0, next = 0;
    for (const Mesh::Chunk& c : mesh.chunks()) {
      const int x0 = static_cast<int>(std::lround(c.boundsMin.x / sx)),
                x1 = static_cast<int>(std::lround(c.boundsMax.x / sx));
      const int z0 = static_cast<int>(std::lround(c.boundsMin.z / sz)),
                z1 = static_cast<int>(std::lround(c.boundsMax.z / sz));
      SCOPED_TRACE("tile at " + std::to_string(x0) + "," + std::to_string(z0));
      const bool even = (x1 - x0) % 2 == 0 && (z1 - z0) % 2 == 0;
      // A tile with an odd number of cells along a side has no coarse faces; it takes no room in
      // the coarse list, so next stays as it is.
      if (!even) {
        EXPECT_EQ(c.coarseTriangleCount, 0);
        continue;
      }
      ++coarseTiles;
      EXPECT_EQ(c.coarseFirstTriangle, next);
      next = c.coarseFirstTriangle + c.coarseTriangleCount;
      EXPECT_GT(c.coarseTriangleCount, 0);
      EXPECT_LT(c.coarseTriangleCount, c.triangleCount);

      float area = 0.0f;
      for (int t = c.coarseFirstTriangle; t < next; ++t) {
        const engine::MeshVertex* v = &coarse[static_cast<std::size_t>(t * 3)];
        for (int k = 0; k < 3; ++k) {
          const Grid g = grid(v[k]);
          EXPECT_TRUE(g.x >= x0 && g.x <= x1 && g.z >= z0 && g.z <= z1);
          EXPECT_EQ(g.y, data.sample(g.x, g.z) * data.size.y);
        }
        const glm::vec3 n3 = glm::cross(v[1].position - v[0].position, v[2].position - v[0].position);
        EXPECT_GT(n3.y, 0.0f) << "faces up";
        EXPECT_GT(glm::dot(v[2].normal, glm::normalize(n3)), 0.999f);
        // Half of the cross product's y is the triangle's area on the ground: legs of 6 and 4 give
        // 24 / 2 = 12. The sum must match the tile's ground, which overlapping faces would exceed.
        area += n3.y * 0.5f;
      }
      EXPECT_NEAR(area, static_cast<float>((x1 - x0) * (z1 - z0)) * sx * sz, 1e-3f * area);

      // Equal border edges mean that the coarse faces use the same points there as the fine ones.
      // A longer edge skipping a point could open a gap beside a fine neighbour.
      EXPECT_TRUE(borderEdges(fine, c.firstTriangle, c.triangleCount, x0, z0, x1, z1) ==
                  borderEdges(coarse, c.coarseFirstTriangle, c.coarseTriangleCount, x0, z0, x1, z1));

      // The coarse surface under each grid point of the tile, against its height there.
      float error = 0.0f;
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
          const glm::vec2 p(static_cast<float>(x) * sx, static_cast<float>(z) * sz);
          bool found = false;
          for (int t = c.coarseFirstTriangle; t < next && !found; ++t) {
            const engine::MeshVertex* v = &coarse[static_cast<std::size_t>(t * 3)];
            const glm::vec2 a(v[0].position.x, v[0].position.z), b(v[1].position.x, v[1].position.z),
                c2(v[2].position.x, v[2].position.z);
            // d is twice the signed ground area; u and w are the weights of the second and third
            // corners. For a = (0, 0), b = (0, 4), c2 = (6, 0) and p = (3, 0), d is -24, u is 0
            // and w is 0.5: halfway from the first corner to the third.
            const float d = (b.x - a.x) * (c2.y - a.y) - (c2.x - a.x) * (b.y - a.y);
            const float u = ((p.x - a.x) * (c2.y - a.y) - (c2.x - a.x) * (p.y - a.y)) / d;
            const float w = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / d;
            // The slack keeps points on an edge from being lost to rounding. Faces sharing that
            // edge agree on the height there, so the first hit is enough.
            if (u < -1e-4f || w < -1e-4f || u + w > 1.0f + 1e-4f) continue;
            found = true;
            const float y = v[0].position.y + u * (v[1].position.y - v[0].position.y) +
                            w * (v[2].position.y - v[0].position.y);
            error = std::max(error, std::abs(y - data.sample(x, z) * data.size.y));
          }
          EXPECT_TRUE(found) << x << "," << z;
        }
      EXPECT_NEAR(c.coarseError, error, 1e-3f);
      EXPECT_GT(c.coarseError, 0.0f);
    }
    EXPECT_EQ(next * 3, static_cast<int>(coarse.size()));
    EXPECT_GT(coarseTiles, 0);

    // Counted fine or coarse as asked; one piece has no coarse faces.
    const std::uint64_t all = ~std::uint64_t{0};
    int coarseCount = 0;
    for (const Mesh::Chunk& c : mesh.chunks())
      coarseCount += c.coarseTriangleCount > 0 ? c.coarseTriangleCount : c.triangleCount;
    // The second mask asks for coarse faces; a tile that has none is counted with its fine ones.
    EXPECT_EQ(mesh.triangleCount(all, all), coarseCount);
    EXPECT_EQ(mesh.triangleCount(all, 0), mesh.triangleCount());
    EXPECT_TRUE(mesh.withoutChunks().coarseVertices().empty());
  }
}

TEST(MeshTest, TerrainWithoutSamplesIsEmpty) {
  engine::TerrainData data;
  data.resolution = 3;  // heights missing
  // Resolution 3 needs 9 heights and none are given, so an empty mesh must come back.
  EXPECT_EQ(Mesh::terrain(data).triangleCount(), 0);
}

}  // namespace
