#include "engine/render/MeshIndexing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::IndexedMesh;
using engine::Mesh;
using engine::MeshVertex;

bool samePoint(const MeshVertex& a, const MeshVertex& b) {
  return a.position == b.position && a.smoothNormal == b.smoothNormal;
}

bool sameVertex(const MeshVertex& a, const MeshVertex& b) {
  return std::memcmp(&a, &b, sizeof(MeshVertex)) == 0;
}

// Each drawn triangle is the mesh's own turned round (same winding), its last vertex the face's corner with
// all its attributes, the other two at the face's other points.
void expectSameTriangles(const std::vector<MeshVertex>& corners, const IndexedMesh& m) {
  ASSERT_EQ(m.indices.size(), corners.size() / 3 * 3);
  for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  for (std::size_t t = 0; t * 3 < m.indices.size(); ++t) {
    const MeshVertex* c = &corners[t * 3];
    const MeshVertex* v[3] = {&m.vertices[m.indices[t * 3]], &m.vertices[m.indices[t * 3 + 1]],
                              &m.vertices[m.indices[t * 3 + 2]]};
    bool found = false;
    for (int r = 0; r < 3 && !found; ++r)
      found = samePoint(*v[0], c[(r + 1) % 3]) && samePoint(*v[1], c[(r + 2) % 3]) && sameVertex(*v[2], c[r]);
    EXPECT_TRUE(found) << "triangle " << t;
  }
}

engine::TerrainData hills(int resolution) {
  engine::TerrainData t;
  t.resolution = resolution;
  t.size = {64, 10, 64};
  for (int z = 0; z < resolution; ++z)
    for (int x = 0; x < resolution; ++x)
      t.heights.push_back(0.5f + 0.3f * std::sin(x * 0.4f) * std::cos(z * 0.3f));
  return t;
}

TEST(MeshIndexingTest, DrawsTheMeshesOwnTrianglesWithTheirFaceAttributes) {
  struct Case {
    std::string name;
    Mesh mesh;
  };
  std::vector<Case> cases = {
      {"box", Mesh::box(glm::vec3(1))},
      {"sphere", Mesh::sphere(0.5f)},
      {"capsule", Mesh::capsule(0.5f, 2.0f)},
      {"cone", Mesh::cone(0.5f, 1.0f)},
      {"plane", Mesh::plane(10, 10)},
      {"terrain", Mesh::terrain(hills(33))},
      {"empty", Mesh()},
  };
  // Faces over the same three points facing both ways (a two-sided sign): each keeps its own normal.
  const std::vector<glm::vec3> sign = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0},
                                       {0, 1, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  cases.push_back({"sign", Mesh(sign, engine::Color(1, 0, 0))});
  // Scattered triangles, every corner a new point: enough of them that new points of one triangle meet in
  // the same place of the lookup table.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-100, 100);
  std::vector<glm::vec3> confetti;
  for (int i = 0; i < 60000; ++i)
    confetti.push_back({coordinate(random), coordinate(random), coordinate(random)});
  cases.push_back({"confetti", Mesh(confetti)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IndexedMesh m = engine::indexFlatShaded(c.mesh.vertices());
    expectSameTriangles(c.mesh.vertices(), m);
    EXPECT_LE(m.vertices.size(), c.mesh.vertices().size());
  }
}

TEST(MeshIndexingTest, AHeightfieldNeedsAboutOneVertexATriangle) {
  const Mesh terrain = Mesh::terrain(hills(65));
  const IndexedMesh m = engine::indexFlatShaded(terrain.vertices());
  const std::size_t triangles = terrain.vertices().size() / 3;
  EXPECT_LE(m.vertices.size(), triangles + 2 * 65);
}

}  // namespace
