#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh in the object's local space: `triangles` holds three vertex indices per triangle.
// Always static, also under a Rigidbody.
class MeshCollider : public Collider {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;

  // Replaces the mesh; a collider in the world picks it up before the next step.
  void setMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles);

  std::unique_ptr<bullet::ColliderShape> buildShape(const glm::vec3& lossyScale) const override;
  ShapeKey shapeKey() const override;
  bool staticOnly() const override { return true; }

 private:
  int version_ = 0;
};

}  // namespace engine
