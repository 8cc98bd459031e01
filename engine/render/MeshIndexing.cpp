#include "engine/render/MeshIndexing.h"

#include <cstring>
#include <unordered_map>

namespace engine {
namespace {

// What the two leading corners of a triangle need to match: the point and its hull direction.
struct Point {
  glm::vec3 position, smoothNormal;
  bool operator==(const Point& o) const { return std::memcmp(this, &o, sizeof(Point)) == 0; }
};
static_assert(sizeof(Point) == 6 * sizeof(float));

struct PointHash {
  std::size_t operator()(const Point& p) const {
    std::uint32_t words[6];
    std::memcpy(words, &p, sizeof(words));
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint32_t w : words) h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
};

bool sameVertex(const MeshVertex& a, const MeshVertex& b) {
  return std::memcmp(&a, &b, sizeof(MeshVertex)) == 0;
}

}  // namespace

IndexedMesh indexFlatShaded(const std::vector<MeshVertex>& corners) {
  IndexedMesh out;
  const std::size_t triangles = corners.size() / 3;
  out.indices.reserve(triangles * 3);
  out.vertices.reserve(triangles + triangles / 4);
  // The vertices stored at each point, chained through `next` from the last one stored.
  constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  std::unordered_map<Point, std::uint32_t, PointHash> last;
  last.reserve(triangles + triangles / 4);
  std::vector<std::uint32_t> next;
  next.reserve(out.vertices.capacity());
  auto pointOf = [](const MeshVertex& v) { return Point{v.position, v.smoothNormal}; };
  auto stored = [&](const MeshVertex& v) {
    auto it = last.find(pointOf(v));
    return it == last.end() ? kNone : it->second;
  };
  auto store = [&](const MeshVertex& v) {
    const auto index = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back(v);
    auto [it, fresh] = last.try_emplace(pointOf(v), index);
    next.push_back(fresh ? kNone : it->second);
    it->second = index;
    return index;
  };
  auto storedExactly = [&](const MeshVertex& v) {
    for (std::uint32_t i = stored(v); i != kNone; i = next[i])
      if (sameVertex(out.vertices[i], v)) return i;
    return kNone;
  };

  for (std::size_t t = 0; t < triangles; ++t) {
    const MeshVertex* c = &corners[t * 3];
    // The corner that goes last, by preference: one already stored whole, then one at a point with nothing
    // stored yet (its vertex then serves the neighbours too), else the mesh's own last corner.
    int lastCorner = 2;
    std::uint32_t own = kNone;
    for (int k = 2; k >= 0 && own == kNone; --k)
      if ((own = storedExactly(c[k])) != kNone) lastCorner = k;
    if (own == kNone) {
      for (int k = 2; k >= 0; --k)
        if (stored(c[k]) == kNone) {
          lastCorner = k;
          break;
        }
      own = store(c[lastCorner]);
    }
    // Turning the corners round keeps the winding.
    for (int step = 1; step <= 2; ++step) {
      const MeshVertex& v = c[(lastCorner + step) % 3];
      const std::uint32_t any = stored(v);
      out.indices.push_back(any != kNone ? any : store(v));
    }
    out.indices.push_back(own);
  }
  return out;
}

}  // namespace engine
