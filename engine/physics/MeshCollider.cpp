/*
 * Checks and scales the mesh into buffers owned by the ColliderShape, then lays a Bullet triangle
 * mesh over them.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/bullet/ColliderShape.h"

namespace engine {

void MeshCollider::setMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
  vertices = std::move(newVertices);
  triangles = std::move(newTriangles);
  // Makes the key differ even when the new mesh has the same counts and its storage lands at the
  // same address.
  ++version_;
}

std::unique_ptr<bullet::ColliderShape> MeshCollider::buildShape(const glm::vec3& lossyScale) const {
  auto s = std::make_unique<bullet::ColliderShape>();
  const int count = static_cast<int>(vertices.size());
  int dropped = 0;
  // Only complete triples are read: with 7 indices the loop takes 0-2 and 3-5 and leaves the last
  // one out.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      ++dropped;
      continue;
    }
    s->indices.insert(s->indices.end(), {a, b, c});
  }
  if (dropped > 0 || triangles.size() % 3 != 0)
    log::warn("MeshCollider on '" + gameObject().path() + "': " + std::to_string(dropped) +
              " triangles name vertices that do not exist; they are left out");
  if (s->indices.empty()) return nullptr;
  // Vertices no triangle uses are copied too, because the kept indices still count from the start
  // of the full list.
  for (const glm::vec3& v : vertices) {
    const glm::vec3 p = v * lossyScale;
    s->vertices.insert(s->vertices.end(), {p.x, p.y, p.z});
  }
  // Bullet keeps pointers into these vectors rather than copies, so they must not grow afterwards
  // and must live as long as the shape.
  s->mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(s->indices.size() / 3), s->indices.data(), static_cast<int>(3 * sizeof(int)), count,
      s->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  s->shape = std::make_unique<btBvhTriangleMeshShape>(s->mesh.get(), true);
  return s;
}

// Coordinates are not part of the key, so an edit in place that keeps counts and storage does not
// change it; setMesh does.
ShapeKey MeshCollider::shapeKey() const {
  return ShapeKey{{static_cast<float>(vertices.size()), static_cast<float>(triangles.size()),
                   static_cast<float>(version_)},
                  vertices.data()};
}

}  // namespace engine
