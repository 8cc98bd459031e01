/*
 * Builds flat-shaded triangle meshes: turned solids, boxes, planes and height-field terrain. A
 * face is stored as three vertices of its own carrying the face's normal; finish then derives the
 * bounds and smoothed normals, so it must run after the last face is added. Turned solids begin as
 * a profile that lathe sweeps into triangles for the public constructor. Terrain is also cut into
 * chunks, some with a coarser set of faces kept apart in coarse_, and bit masks choose between the
 * two when triangles are counted.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

// A profile from top to bottom as (radius, y), turned around the Y axis.
using Profile = std::vector<glm::vec2>;

// A position rounded to a ten-thousandth of a unit, so that corners differing by float noise can
// meet: 0.50001 and 0.5 both become 5000.
struct PositionKey {
  long long x, y, z;
  bool operator==(const PositionKey&) const = default;
};
struct PositionKeyHash {
  std::size_t operator()(const PositionKey& k) const {
    return std::hash<long long>()(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
  }
};
PositionKey keyOf(const glm::vec3& p) {
  return {std::llround(p.x * 1e4), std::llround(p.y * 1e4), std::llround(p.z * 1e4)};
}

// Angles run from the +Y axis: 0 is the top pole, half pi the equator, pi the bottom pole. Returns
// steps + 1 points, both ends included. steps must be at least 1, since it divides; callers clamp
// it.
Profile arc(float radius, float centerY, float fromAngle, float toAngle, int steps) {
  Profile out;
  for (int i = 0; i <= steps; ++i) {
    const float a = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({radius * std::sin(a), centerY + radius * std::cos(a)});
  }
  return out;
}

}  // namespace

// Red goes in the lowest byte and alpha in the highest. Channels are clamped first so that none
// spills into its neighbour; 0.5 becomes 127.5 and rounds to 128.
std::uint32_t Mesh::packColor(const Color& c) {
  auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

Mesh::Mesh(std::vector<glm::vec3> trianglePositions, Color color) {
  const std::uint32_t packed = packColor(color);
  // Points left over after the last full triple are ignored: 7 points make two triangles.
  for (std::size_t i = 0; i + 2 < trianglePositions.size(); i += 3)
    addTriangle(trianglePositions[i], trianglePositions[i + 1], trianglePositions[i + 2], packed);
  finish();
}

void Mesh::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, std::uint32_t color) {
  appendFace(vertices_, a, b, c, color);
}

// The winding of a, b, c decides which way the normal points. A face without area adds nothing, so
// callers must take counts from the vector's size and not from the number of calls. The smooth
// normal is a placeholder until finish replaces it.
void Mesh::appendFace(std::vector<MeshVertex>& out, const glm::vec3& a, const glm::vec3& b,
                      const glm::vec3& c, std::uint32_t color) {
  const glm::vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  if (len < 1e-12f) return;  // degenerate (a pole of a turned shape)
  const glm::vec3 normal = n / len;
  for (const glm::vec3* p : {&a, &b, &c}) out.push_back({*p, normal, normal, color});
}

// Corners go round the edge in order; the quad is split along the diagonal from a to c.
void Mesh::addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                   std::uint32_t color) {
  addTriangle(a, b, c, color);
  addTriangle(a, c, d, color);
}

void Mesh::finish() {
  if (vertices_.empty()) {
    min_ = max_ = glm::vec3(0.0f);
    return;
  }
  min_ = max_ = vertices_.front().position;
  // Distinct face directions meeting at each point; their sum is the hull direction there.
  std::unordered_map<PositionKey, std::vector<glm::vec3>, PositionKeyHash> faces;
  for (const MeshVertex& v : vertices_) {
    min_ = glm::min(min_, v.position);
    max_ = glm::max(max_, v.position);
    auto& list = faces[keyOf(v.position)];
    // Normals within about 2.5 degrees of one already listed count as the same direction.
    // Otherwise a box side whose two triangles both touch a corner would pull the hull direction
    // towards itself; with this, the corner gets an even (1, 1, 1) before normalising.
    if (std::none_of(list.begin(), list.end(),
                     [&](const glm::vec3& n) { return glm::dot(n, v.normal) > 0.999f; }))
      list.push_back(v.normal);
  }
  for (MeshVertex& v : vertices_) {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& n : faces[keyOf(v.position)]) sum += n;
    // Opposite faces meeting at a point can cancel out to zero, which cannot be normalised, so the
    // face's own normal stands in.
    v.smoothNormal = glm::length(sum) > 1e-6f ? glm::normalize(sum) : v.normal;
  }
}

namespace {

// Turns the profile into faces; the shape must be convex around the origin so faces can be turned
// outwards by their centre.
void lathe(const Profile& profile, int segments, std::vector<glm::vec3>& out) {
  segments = std::max(segments, 3);
  auto at = [&](const glm::vec2& rp, int i) {
    // The modulo brings the last column back to angle 0, so the seam closes on identical positions
    // instead of nearly equal ones.
    const float phi = glm::two_pi<float>() * static_cast<float>(i % segments) / static_cast<float>(segments);
    return glm::vec3(rp.x * std::cos(phi), rp.y, rp.x * std::sin(phi));
  };
  auto tri = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // In a shape convex around the origin, the sum of the corners points outwards. A normal
    // pointing against it means the winding is inward, and swapping two corners turns it.
    if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.0f) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
  };
  for (std::size_t k = 0; k + 1 < profile.size(); ++k)
    for (int i = 0; i < segments; ++i) {
      const glm::vec3 a = at(profile[k], i), b = at(profile[k], i + 1);
      const glm::vec3 c = at(profile[k + 1], i + 1), d = at(profile[k + 1], i);
      // Where a profile point has radius 0, two corners coincide and one of the two triangles is
      // dropped by appendFace. A cylinder thus keeps four triangles a segment: one for each cap
      // and two for the wall.
      tri(a, b, c);
      tri(a, c, d);
    }
}

Mesh fromProfile(const Profile& profile, int segments) {
  std::vector<glm::vec3> tris;
  lathe(profile, segments, tris);
  return Mesh(std::move(tris));
}

}  // namespace

Mesh Mesh::box(const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  // Nothing turns these faces outwards as lathe does, so the corner order alone sets the normals.
  Mesh m;
  const std::uint32_t white = 0xFFFFFFFFu;
  // Each face: corners counter-clockwise seen from outside in right-handed numbers.
  m.addQuad({h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, white);      // +X
  m.addQuad({-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, white);  // -X
  m.addQuad({-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, white);      // +Y
  m.addQuad({-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, white);  // -Y
  m.addQuad({h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, white);      // +Z
  m.addQuad({-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, white);  // -Z
  m.finish();
  return m;
}

Mesh Mesh::sphere(float radius, int segments, int rings) {
  // A single ring would join pole to pole and leave no surface, hence at least 2.
  return fromProfile(arc(radius, 0.0f, 0.0f, glm::pi<float>(), std::max(rings, 2)), segments);
}

Mesh Mesh::cylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  // The points at radius 0 close the ends with flat caps.
  return fromProfile({{0, h}, {radius, h}, {radius, -h}, {0, -h}}, segments);
}

Mesh Mesh::capsule(float radius, float height, int segments, int capRings) {
  // Half the length of the straight wall, as height includes both caps: radius 0.5 and height 2
  // give 0.5. A height below the diameter gives 0, leaving a sphere.
  const float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
  capRings = std::max(capRings, 1);
  Profile p = arc(radius, straight, 0.0f, glm::half_pi<float>(), capRings);
  Profile bottom = arc(radius, -straight, glm::half_pi<float>(), glm::pi<float>(), capRings);
  // With a wall, the two equator points differ in y and the step between them forms it. Without
  // one they are the same point, so the second is skipped.
  p.insert(p.end(), bottom.begin() + (straight > 0.0f ? 0 : 1), bottom.end());
  return fromProfile(p, segments);
}

Mesh Mesh::cone(float radius, float height, int segments) {
  const float h = height * 0.5f;
  return fromProfile({{0, h}, {radius, -h}, {0, -h}}, segments);
}

Mesh Mesh::plane(float width, float depth) {
  const float w = width * 0.5f, d = depth * 0.5f;
  Mesh m;
  // One-sided: this corner order makes the normal +Y.
  m.addQuad({-w, 0, -d}, {-w, 0, d}, {w, 0, d}, {w, 0, -d}, 0xFFFFFFFFu);
  m.finish();
  return m;
}

// Lays out a grid of resolution by resolution points from the origin towards +X and +Z, tile by
// tile, so that a chunk's triangles are contiguous. Fewer than 2 points a side, or too few
// heights, give a mesh without faces.
Mesh Mesh::terrain(const TerrainData& data) {
  Mesh m;
  const int n = data.resolution;
  if (n < 2 || data.heights.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) return m;
  const float sx = data.size.x / static_cast<float>(n - 1), sz = data.size.z / static_cast<float>(n - 1);
  auto at = [&](int x, int z) {
    return glm::vec3(static_cast<float>(x) * sx, data.sample(x, z) * data.size.y, static_cast<float>(z) * sz);
  };
  // Tints by height, from 0.82 grey at the bottom to white at the top.
  auto shade = [&](float h01) {
    const float s = 0.82f + 0.18f * std::clamp(h01, 0.0f, 1.0f);
    return packColor(Color(s, s, s, 1.0f));
  };
  auto tri = [&](std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // Terrain faces must look up, whatever order the corners came in.
    if (glm::cross(b - a, c - a).y < 0.0f) std::swap(b, c);
    const float h01 = data.size.y > 0.0f ? (a.y + b.y + c.y) / (3.0f * data.size.y) : 0.0f;
    appendFace(out, a, b, c, shade(h01));
  };
  const int cells = n - 1;
  // Tiles small enough that those outside the view are worth leaving out, few enough for a draw's mask.
  constexpr int kTilesASide = 8;
  static_assert(kTilesASide * kTilesASide <= kMaxChunks);
  // Rounded up so that there are at most 8 tiles a side: 100 cells give tiles of 13, the last one
  // 9 wide.
  const int tile = (cells + kTilesASide - 1) / kTilesASide;
  m.vertices_.reserve(static_cast<std::size_t>(cells) * static_cast<std::size_t>(cells) * 6);
  // A tile in cells of 2×2, split along the same diagonal as the fine ones. An edge of the tile's own
  // border keeps its middle point, so that the tile meets a fine neighbour's corners there exactly.
  auto coarsen = [&](int tx, int tz, int w, int d, Chunk& chunk) {
    struct Point {
      int x, z;
    };
    const std::size_t first = m.coarse_.size();
    // True for an edge two cells long lying on one side of the tile. Halves are one cell long and
    // fail the test, which ends the recursion in emit.
    auto alongBorder = [&](Point p, Point q) {
      if (p.x == q.x && (p.x == tx || p.x == tx + w)) return std::abs(p.z - q.z) == 2;
      if (p.z == q.z && (p.z == tz || p.z == tz + d)) return std::abs(p.x - q.x) == 2;
      return false;
    };
    // Splits a triangle at the middle of its first border edge and tries both parts again, keeping
    // the winding. A 16×16 tile gets 128 coarse triangles plus one for each of its 32 border
    // edges: 160 against 512 fine ones.
    auto emit = [&](auto& self, Point a, Point b, Point c) -> void {
      const Point corners[] = {a, b, c};
      for (int e = 0; e < 3; ++e) {
        const Point p = corners[e], q = corners[(e + 1) % 3], r = corners[(e + 2) % 3];
        if (!alongBorder(p, q)) continue;
        const Point mid{(p.x + q.x) / 2, (p.z + q.z) / 2};
        self(self, p, mid, r);
        self(self, mid, q, r);
        return;
      }
      tri(m.coarse_, at(a.x, a.z), at(b.x, b.z), at(c.x, c.z));
    };
    for (int z = tz; z < tz + d; z += 2)
      for (int x = tx; x < tx + w; x += 2) {
        emit(emit, {x, z}, {x, z + 2}, {x + 2, z + 2});
        emit(emit, {x, z}, {x + 2, z + 2}, {x + 2, z});
      }
    // No hull is drawn round a coarse face: one hull direction lets its corners be shared.
    for (std::size_t i = first; i < m.coarse_.size(); ++i) m.coarse_[i].smoothNormal = glm::vec3(0, 1, 0);
    // Counted in coarse_, not in vertices_, with three vertices to a triangle.
    chunk.coarseFirstTriangle = static_cast<int>(first / 3);
    chunk.coarseTriangleCount = static_cast<int>((m.coarse_.size() - first) / 3);
    // The coarse faces' edges run along fine ones, so the two surfaces part most at a fine point. Those on
    // the border are corners of both; any other lies in a coarse cell, on the face its diagonal picks.
    float error = 0.0f;
    for (int z = tz + 1; z < tz + d; ++z)
      for (int x = tx + 1; x < tx + w; ++x) {
        // Integer division finds the coarse cell's lower corner: 5 cells into the tile gives 4.
        // Points with both offsets even are coarse corners themselves and have no error.
        const int cx = tx + (x - tx) / 2 * 2, cz = tz + (z - tz) / 2 * 2;
        if (cx == x && cz == z) continue;
        const float u = static_cast<float>(x - cx) / 2.0f, v = static_cast<float>(z - cz) / 2.0f;
        const float h00 = at(cx, cz).y, h10 = at(cx + 2, cz).y, h01 = at(cx, cz + 2).y,
                    h11 = at(cx + 2, cz + 2).y;
        // Height of the coarse face at (u, v), by the same diagonal as emit's triangles. At the
        // centre of a cell it is the mean of h00 and h11: for 0 and 2 that is 1, so a fine height
        // of 1.3 is an error of 0.3.
        const float coarse =
            v >= u ? h00 + (h11 - h01) * u + (h01 - h00) * v : h00 + (h10 - h00) * u + (h11 - h10) * v;
        error = std::max(error, std::abs(coarse - at(x, z).y));
      }
    chunk.coarseError = error;
  };
  for (int tz = 0; tz < cells; tz += tile)
    for (int tx = 0; tx < cells; tx += tile) {
      const std::size_t first = m.vertices_.size();
      for (int z = tz; z < std::min(tz + tile, cells); ++z)
        for (int x = tx; x < std::min(tx + tile, cells); ++x) {
          tri(m.vertices_, at(x, z), at(x, z + 1), at(x + 1, z + 1));
          tri(m.vertices_, at(x, z), at(x + 1, z + 1), at(x + 1, z));
        }
      // Happens when the tile's faces were all degenerate; going on would read a vertex past the
      // end.
      if (m.vertices_.size() == first) continue;
      Chunk chunk{static_cast<int>(first / 3), static_cast<int>((m.vertices_.size() - first) / 3),
                  m.vertices_[first].position, m.vertices_[first].position};
      for (std::size_t i = first; i < m.vertices_.size(); ++i) {
        chunk.boundsMin = glm::min(chunk.boundsMin, m.vertices_[i].position);
        chunk.boundsMax = glm::max(chunk.boundsMax, m.vertices_[i].position);
      }
      const int w = std::min(tx + tile, cells) - tx, d = std::min(tz + tile, cells) - tz;
      // Cells of 2×2 must fill the tile exactly, or coarsen would step over its edge. A tile with
      // an odd side, such as 13, keeps its fine faces alone.
      if (w % 2 == 0 && d % 2 == 0) coarsen(tx, tz, w, d, chunk);
      m.chunks_.push_back(chunk);
    }
  // Run once over the whole terrain, so smoothed normals agree across tile borders. It does not
  // reorder vertices, so the chunks' ranges stay valid.
  m.finish();
  return m;
}

// Bit i of chunkMask includes chunk i, and the same bit of coarseMask asks for its coarse faces,
// falling back to the fine ones if it has none. With 512 fine and 160 coarse triangles a chunk,
// masks 101 and 100 (binary) give 512 + 160 = 672. A mesh without chunks ignores both masks.
int Mesh::triangleCount(std::uint64_t chunkMask, std::uint64_t coarseMask) const {
  if (chunks_.empty()) return triangleCount();
  int count = 0;
  for (std::size_t i = 0; i < chunks_.size(); ++i) {
    if (!(chunkMask >> i & 1u)) continue;
    const Chunk& c = chunks_[i];
    count += coarseMask >> i & 1u && c.coarseTriangleCount > 0 ? c.coarseTriangleCount : c.triangleCount;
  }
  return count;
}

std::shared_ptr<const Mesh> Mesh::primitive(PrimitiveType type) {
  // Built together on the first call and shared from then on. The order must match PrimitiveType's
  // values, which index the array.
  static const std::array<std::shared_ptr<const Mesh>, 6> meshes = {
      std::make_shared<const Mesh>(box(glm::vec3(1.0f))), std::make_shared<const Mesh>(sphere(0.5f)),
      std::make_shared<const Mesh>(cylinder(0.5f, 2.0f)), std::make_shared<const Mesh>(capsule(0.5f, 2.0f)),
      std::make_shared<const Mesh>(cone(0.5f, 1.0f)),     std::make_shared<const Mesh>(plane(10.0f, 10.0f)),
  };
  return meshes[static_cast<std::size_t>(type)];
}

// Matches the exact spelling, case included; an unknown name gives nullopt.
std::optional<PrimitiveType> Mesh::primitiveNamed(std::string_view name) {
  static const std::map<std::string_view, PrimitiveType> names = {
      {"Box", PrimitiveType::Box},         {"Cube", PrimitiveType::Box},
      {"Sphere", PrimitiveType::Sphere},   {"Cylinder", PrimitiveType::Cylinder},
      {"Capsule", PrimitiveType::Capsule}, {"Cone", PrimitiveType::Cone},
      {"Plane", PrimitiveType::Plane},
  };
  auto it = names.find(name);
  return it == names.end() ? std::nullopt : std::optional<PrimitiveType>(it->second);
}

}  // namespace engine
