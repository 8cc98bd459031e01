/*
 * Builds small physics scenes for tests and steps them by hand. SetUp resets the clock and begins
 * the scene, the builders add objects with colliders and bodies, and steps() then drives the world
 * directly at the fixed time step, without a frame loop. Tests read the outcome from transforms,
 * from raycasts or from a ContactLog placed on an object. The clock is static state shared between
 * tests, so it is reset on both sides of each one.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// Records the trigger and contact callbacks its object receives.
struct ContactLog : engine::Component {
  std::vector<std::string> events;
  std::vector<engine::Collision> collisions;
  void OnTriggerEnter(engine::Collider& other) override {
    events.push_back("trigger " + other.gameObject().name());
  }
  void OnCollisionEnter(const engine::Collision& c) override {
    events.push_back("collision " + c.gameObject().name());
    collisions.push_back(c);
  }
};

// A begun scene and its physics world, with builders for the usual shapes.
class PhysicsScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::reset();
    scene.begin();
  }
  void TearDown() override { engine::Time::reset(); }

  engine::GameObject& box(const std::string& name, const glm::vec3& at, const glm::vec3& size, int layer = 0,
                          bool trigger = false) {
    auto& o = scene.createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(at);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }
  // Centred half a unit down and one unit thick, so the top face lies at y = 0 and a ball of
  // radius 0.5 rests with its centre at y = 0.5.
  engine::GameObject& ground() { return box("Ground", {0, -0.5f, 0}, {100, 1, 100}); }
  // A dynamic ball: sphere collider and rigidbody on one object.
  engine::GameObject& ball(const std::string& name, const glm::vec3& at, float radius = 0.5f,
                           float mass = 1.0f) {
    auto& o = scene.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<engine::SphereCollider>().radius = radius;
    o.addComponent<engine::Rigidbody>().mass = mass;
    return o;
  }
  // The object must already carry a Rigidbody: the pointer is dereferenced unchecked.
  engine::Rigidbody& body(engine::GameObject& o) { return *o.getComponent<engine::Rigidbody>(); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.simulate(engine::Time::fixedDeltaTime());
  }
  bool rayDownHits(const glm::vec3& from, engine::LayerMask mask = engine::LayerMask::all()) {
    return world.raycast(from, {0, -1, 0}, 100.0f, mask).has_value();
  }

  engine::Scene scene;
  // Initialised from scene, so it must stay declared after it.
  engine::PhysicsWorld& world = scene.system<engine::PhysicsWorld>();
};

}  // namespace physics_test
