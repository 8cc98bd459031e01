#pragma once

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace bullet {
struct ColliderEntry;
struct ColliderShape;
}  // namespace bullet

// The shape values a collider was built from; the world rebuilds the shape when they change.
struct ShapeKey {
  std::array<float, 8> values{};
  const void* data = nullptr;
  friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

// Base of the collider components. An enabled collider on an active object is in its scene's physics world;
// it moves with the nearest enabled Rigidbody on its object or above it, and is static without one.
// Fields, scale and placement are read again before every physics step; a collider moved under another
// body is picked up when it is enabled again.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;

  // The body this collider moves with, while both are in the world.
  Rigidbody* attachedRigidbody() const;
  bool inWorld() const { return entry_ != nullptr; }
  // World bounds as the physics world sees them (after the last step or sync).
  std::optional<Bounds> bounds() const;

  void OnEnable() override;
  void OnDisable() override;

  // For the physics world: the shape at the given world scale, and what it depends on.
  virtual std::unique_ptr<bullet::ColliderShape> buildShape(const glm::vec3& lossyScale) const = 0;
  virtual ShapeKey shapeKey() const = 0;
  // Triangle meshes and heightfields never move with a body.
  virtual bool staticOnly() const { return false; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  bullet::ColliderEntry* entry_ = nullptr;
};

}  // namespace engine
