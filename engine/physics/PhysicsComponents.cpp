/*
 * Binds the names used in scene data to the C++ members of the physics types. Each chain starts
 * with a type name and adds fields by member pointer, and the concrete colliders take isTrigger
 * from the Collider entry through base. The strings are the data format: renaming a member needs
 * no change to the data, while renaming a string stops existing data from matching.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/TerrainData.h"
#include "engine/data/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

void registerPhysicsComponents() {
  registerAsset<TerrainData>("TerrainData")
      .field("resolution", &TerrainData::resolution)
      .field("size", &TerrainData::size)
      .field("heights", &TerrainData::heights);

  registerComponent<Rigidbody>("Rigidbody")
      .field("mass", &Rigidbody::mass)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag);

  // Collider is abstract, so this entry serves as the shared base of the collider types below.
  registerComponent<Collider>("Collider").field("isTrigger", &Collider::isTrigger);
  registerComponent<BoxCollider>("BoxCollider")
      .field("center", &BoxCollider::center)
      .field("size", &BoxCollider::size)
      .base<Collider>();
  registerComponent<SphereCollider>("SphereCollider")
      .field("center", &SphereCollider::center)
      .field("radius", &SphereCollider::radius)
      .base<Collider>();
  using Axis = CapsuleCollider::Axis;
  // The direction is written in data as X, Y or Z; a new Axis value needs its own pair here.
  registerComponent<CapsuleCollider>("CapsuleCollider")
      .field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .enumField("direction", &CapsuleCollider::direction, {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}})
      .base<Collider>();
  // Both arrays are bound directly, without setMesh, so version_ does not count a mesh filled this
  // way.
  registerComponent<MeshCollider>("MeshCollider")
      .field("vertices", &MeshCollider::vertices)
      .field("triangles", &MeshCollider::triangles)
      .base<Collider>();
  // The terrainData field is the only one in this function marked as required.
  registerComponent<TerrainCollider>("TerrainCollider")
      .field("terrainData", &TerrainCollider::terrainData)
      .required()
      .base<Collider>();

  registerComponent<ConeTwistJoint>("ConeTwistJoint")
      .field("connectedBody", &ConeTwistJoint::connectedBody)
      .field("anchor", &ConeTwistJoint::anchor)
      .field("axis", &ConeTwistJoint::axis)
      .field("swingAxis", &ConeTwistJoint::swingAxis)
      .field("swingSpan1", &ConeTwistJoint::swingSpan1)
      .field("swingSpan2", &ConeTwistJoint::swingSpan2)
      .field("twistSpan", &ConeTwistJoint::twistSpan);
}

}  // namespace engine
