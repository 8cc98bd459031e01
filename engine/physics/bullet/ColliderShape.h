#pragma once

// Internal to engine/physics: a collider's Bullet shape and the data it points into.

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

namespace engine::bullet {

// A heightfield's samples as its shape sees them: whatever stays inside a box that is above every sample of
// the cells under it cannot touch the field.
struct HeightGrid {
  int resolution = 0;
  float cellX = 1.0f, cellZ = 1.0f;
  float halfX = 0.0f, halfZ = 0.0f;
  float middle = 0.0f;  // the shape's origin height
  const std::vector<float>* heights = nullptr;

  bool empty() const { return resolution < 2 || !heights; }
  // True only when the box (in the shape's frame) is clearly above the field.
  bool clearAbove(const btVector3& lo, const btVector3& hi) const;
};

struct ColliderShape {
  std::unique_ptr<btCollisionShape> shape;
  // The shape's frame in the collider object's frame (centre offset, heightfield middle).
  btTransform offset = btTransform::getIdentity();
  // Radius of a sphere inside the shape around its origin; swept for fast bodies. 0: not convex.
  float innerRadius = 0.0f;

  // Storage the shape reads from.
  std::vector<float> heights;
  HeightGrid grid;
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
};

}  // namespace engine::bullet
