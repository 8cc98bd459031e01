#pragma once

// Internal to engine/physics: a collider's Bullet shape and the data it points into.

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

#include "engine/physics/bullet/HeightGrid.h"

namespace engine::bullet {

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
