#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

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
      const glm::vec3 n = glm::normalize(glm::cross(b - a, d - a));
      // Flat: the three corners share the face's own normal.
      for (std::size_t k = 0; k < 3; ++k) EXPECT_LT(glm::length(v[i + k].normal - n), 1e-4f);
      const glm::vec3 centroid = (a + b + d) / 3.0f;
      if (c.type == PrimitiveType::Plane)
        EXPECT_GT(n.y, 0.99f);
      else
        EXPECT_GT(glm::dot(n, centroid), 0.0f) << "face " << i / 3 << " points inwards";
    }
  }
}

TEST(MeshTest, SmoothNormalsAverageTheFacesMeetingAtACorner) {
  const Mesh& box = *Mesh::primitive(PrimitiveType::Box);
  for (const engine::MeshVertex& v : box.vertices())
    EXPECT_LT(glm::length(v.smoothNormal - glm::normalize(v.position)), 1e-4f);
}

TEST(MeshTest, PrimitivesAreFoundByName) {
  EXPECT_EQ(Mesh::primitiveNamed("Box"), PrimitiveType::Box);
  EXPECT_EQ(Mesh::primitiveNamed("Cube"), PrimitiveType::Box);
  EXPECT_EQ(Mesh::primitiveNamed("Capsule"), PrimitiveType::Capsule);
  EXPECT_EQ(Mesh::primitiveNamed("box"), std::nullopt);
  EXPECT_EQ(Mesh::primitive(PrimitiveType::Sphere), Mesh::primitive(PrimitiveType::Sphere));
}

TEST(MeshTest, TerrainFollowsTheHeightfield) {
  engine::TerrainData data;
  data.resolution = 5;
  data.size = {40, 8, 20};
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
    engine::TerrainData data;
    data.resolution = n;
    data.size = {static_cast<float>(n) * 1.5f, 12, static_cast<float>(n)};
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x)
        data.heights.push_back(0.5f + 0.4f * std::sin(x * 0.7f) * std::cos(z * 0.4f));
    const Mesh mesh = Mesh::terrain(data);
    const auto& v = mesh.vertices();
    ASSERT_EQ(mesh.triangleCount(), (n - 1) * (n - 1) * 2);

    const auto& chunks = mesh.chunks();
    ASSERT_FALSE(chunks.empty());
    ASSERT_LE(chunks.size(), static_cast<std::size_t>(Mesh::kMaxChunks));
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
        t[k] = z * n + x;
      }
      std::sort(t.begin(), t.end());
      got.push_back(t);
    }
    for (int z = 0; z + 1 < n; ++z)
      for (int x = 0; x + 1 < n; ++x) {
        const int a = z * n + x;
        want.push_back({a, a + 1, a + n + 1});
        want.push_back({a, a + n, a + n + 1});
      }
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_TRUE(got == want);
  }
}

TEST(MeshTest, TerrainWithoutSamplesIsEmpty) {
  engine::TerrainData data;
  data.resolution = 3;  // heights missing
  EXPECT_EQ(Mesh::terrain(data).triangleCount(), 0);
}

}  // namespace
