/*
 * Fronts the Bullet implementation of one scene's physics, which lives in Impl. The scene's fixed
 * step enters through fixedStep and goes on to simulate, which other code can also call with a
 * length of its own. Spatial queries first call settleNewcomers and then go to the query object,
 * while the counts are read as they stand.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/bullet/PhysicsWorldImpl.h"

namespace engine {

// scene_ is declared before impl_, so it is already set when Impl receives this half-built world.
PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::current() {
  if (Runtime* rt = Runtime::current(); rt && rt->scene()) return rt->scene()->system<PhysicsWorld>();
  // Created on the first call without a running scene and kept until the program ends, so what one
  // caller sets on it the next one sees.
  static Scene nowhere("NoScene");
  return nowhere.system<PhysicsWorld>();
}

glm::vec3 PhysicsWorld::gravity() const {
  return impl_->gravity();
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
  impl_->setGravity(g);
}

float PhysicsWorld::fixedTimeStep() const {
  return Time::fixedDeltaTime();
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
  impl_->setLayerCollision(layerA, layerB, collide);
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
  return impl_->layersCollide(layerA, layerB);
}

void PhysicsWorld::fixedStep() {
  simulate(fixedTimeStep());
}

void PhysicsWorld::simulate(float seconds) {
  // Zero, negative and NaN lengths all fail this test and step nothing.
  if (seconds > 0.0f) impl_->step(seconds);
}

void PhysicsWorld::syncTransforms() {
  impl_->sync();
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) const {
  impl_->settleNewcomers();
  return impl_->queries().raycast(origin, direction, maxDistance, {mask, triggers});
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) const {
  return raycast(ray.origin, ray.direction, maxDistance, mask, triggers);
}

int PhysicsWorld::raycastPath(std::span<const glm::vec3> points, LayerMask mask,
                              QueryTriggers triggers) const {
  impl_->settleNewcomers();
  return impl_->queries().raycastPath(points, {mask, triggers});
}

std::vector<Ref<Collider>> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                       QueryTriggers triggers) const {
  impl_->settleNewcomers();
  return impl_->queries().overlapSphere(center, radius, {mask, triggers});
}

std::optional<Bounds> PhysicsWorld::bounds() const {
  impl_->settleNewcomers();
  return impl_->queries().bounds();
}

int PhysicsWorld::colliderCount() const {
  return impl_->colliderCount();
}

bool PhysicsWorld::moving() const {
  return impl_->anyAwake();
}

int PhysicsWorld::bodyCount() const {
  return impl_->bodyCount();
}

int PhysicsWorld::connectedJointCount() const {
  return impl_->connectedJointCount();
}

}  // namespace engine
