#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// A new contact, as the components of one side receive it in OnCollisionEnter. Valid during the callback.
struct Collision {
  Collider* collider = nullptr;      // the other side's collider
  Rigidbody* rigidbody = nullptr;    // the other side's body, or none for a static collider
  glm::vec3 relativeVelocity{0.0f};  // the other side's velocity minus this side's, before the step
  std::vector<ContactPoint> contacts;

  GameObject& gameObject() const;  // of the other collider
};

}  // namespace engine
