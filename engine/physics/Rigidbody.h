#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class PhysicsWorld;

namespace bullet {
struct BodyEntry;
}

// A simulated body. Its colliders are the enabled colliders on its object and below it (down to the next
// Rigidbody). A kinematic body follows its Transform; a dynamic one writes its pose back after every step.
// Fields are read again before every physics step; velocity and forces act at once.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0.0f;          // linear, per second
  float angularDrag = 0.05f;  // per second

  // Zero for a kinematic body or one outside the world.
  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(const glm::vec3& w);
  // Pushes the body at its centre of mass; no effect on kinematic bodies or outside the world.
  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void wakeUp();
  bool inWorld() const { return entry_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  bullet::BodyEntry* entry_ = nullptr;
};

}  // namespace engine
