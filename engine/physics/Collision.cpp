/*
 * Defined out of line because the header only forward-declares Collider.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace engine {

// Requires `collider` to be set; it defaults to null.
GameObject& Collision::gameObject() const {
  return collider->gameObject();
}

}  // namespace engine
