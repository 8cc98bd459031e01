#include "engine/render/MeshIndexing.h"

#include <cstring>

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
  // The vertices stored at each point, chained through `next` from the last one stored; the points in an
  // open-addressed table of twice their most possible count (a node a point made this most of the cost).
  constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  std::size_t slots = 16;
  while (slots < corners.size() * 2) slots *= 2;
  std::vector<std::uint32_t> table(slots, kNone);
  std::vector<std::uint32_t> next;
  next.reserve(out.vertices.capacity());
  auto pointOf = [](const MeshVertex& v) { return Point{v.position, v.smoothNormal}; };
  // The table slot that holds the point, or the empty one where it goes.
  auto slotOf = [&](const MeshVertex& v) -> std::uint32_t& {
    const Point p = pointOf(v);
    std::size_t i = PointHash()(p) & (slots - 1);
    while (table[i] != kNone && !(pointOf(out.vertices[table[i]]) == p)) i = (i + 1) & (slots - 1);
    return table[i];
  };
  auto store = [&](const MeshVertex& v, std::uint32_t& slot) {
    const auto index = static_cast<std::uint32_t>(out.vertices.size());
    next.push_back(slot);
    slot = index;
    out.vertices.push_back(v);
    return index;
  };

  for (std::size_t t = 0; t < triangles; ++t) {
    const MeshVertex* c = &corners[t * 3];
    std::uint32_t* at[3] = {&slotOf(c[0]), &slotOf(c[1]), &slotOf(c[2])};
    const bool empty[3] = {*at[0] == kNone, *at[1] == kNone, *at[2] == kNone};
    // The corner that goes last, by preference: one already stored whole, then one at a point with nothing
    // stored yet (its vertex then serves the neighbours too), else the mesh's own last corner.
    int lastCorner = 2;
    std::uint32_t own = kNone;
    for (int k = 2; k >= 0 && own == kNone; --k)
      for (std::uint32_t i = *at[k]; i != kNone; i = next[i])
        if (sameVertex(out.vertices[i], c[k])) {
          own = i;
          lastCorner = k;
          break;
        }
    if (own == kNone) {
      for (int k = 2; k >= 0; --k)
        if (empty[k]) {
          lastCorner = k;
          break;
        }
      own = store(c[lastCorner], *at[lastCorner]);
    }
    // Turning the corners round keeps the winding.
    for (int step = 1; step <= 2; ++step) {
      const int k = (lastCorner + step) % 3;
      // A slot found empty may since hold another corner's point: look again.
      std::uint32_t& slot = empty[k] ? slotOf(c[k]) : *at[k];
      out.indices.push_back(slot != kNone ? slot : store(c[k], slot));
    }
    out.indices.push_back(own);
  }
  return out;
}

}  // namespace engine
