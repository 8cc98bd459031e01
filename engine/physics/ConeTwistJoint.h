#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace bullet {
struct JointEntry;
}

// Ties the Rigidbody on this object to `connectedBody` (or to its place in the world when none) at
// `anchor`, letting it swing inside a cone around `axis` and twist about it, as ragdoll limbs do. The pose
// at the moment both bodies are in the world is the rest pose. Angles in degrees.
class ConeTwistJoint : public Component {
 public:
  ~ConeTwistJoint() override;

  Ref<Rigidbody> connectedBody;
  glm::vec3 anchor{0.0f};            // this object's local space
  glm::vec3 axis{1.0f, 0.0f, 0.0f};  // twist axis, local
  glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
  float swingSpan1 = 45.0f;  // cone half-angle about the swing axis
  float swingSpan2 = 45.0f;  // cone half-angle about the third axis
  float twistSpan = 30.0f;

  // The constraint acts in the world (both bodies are in it).
  bool connected() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  bullet::JointEntry* entry_ = nullptr;
};

}  // namespace engine
