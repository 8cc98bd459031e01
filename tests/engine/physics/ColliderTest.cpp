/*
 * Checks when a collider takes part in the physics world and what shape it has there, mostly by
 * casting rays at it and looking at where they land. Switching components or objects on and off
 * must show at once, while moved transforms and edited fields are mostly given a step or a
 * syncTransforms() first. The fixture tests share the scene and world of PhysicsScene. The last
 * test builds its own Runtime and asks PhysicsWorld::current() instead.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "PhysicsScene.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

namespace {

using physics_test::PhysicsScene;

class ColliderTest : public PhysicsScene {};

TEST_F(ColliderTest, OnlyEnabledCollidersOnActiveObjectsAreInTheWorld) {
  struct Case {
    const char* name;
    std::function<void(engine::GameObject&parent, engine::GameObject&obj)> off, on;
  };
  // Each case pairs a way out of the world with the way back. The template keyword is needed
  // because o has a deduced type inside these generic lambdas, so getComponent< would otherwise be
  // read as a comparison.
  const Case cases[] = {
      {"collider disabled",
       [](auto&, auto& o) { o.template getComponent<engine::BoxCollider>()->setEnabled(false); },
       [](auto&, auto& o) { o.template getComponent<engine::BoxCollider>()->setEnabled(true); }},
      {"object inactive", [](auto&, auto& o) { o.setActive(false); },
       [](auto&, auto& o) { o.setActive(true); }},
      {"parent inactive", [](auto& p, auto&) { p.setActive(false); },
       [](auto& p, auto&) { p.setActive(true); }},
  };
  for (const Case& c : cases) {
    auto& parent = scene.createObject("Parent");
    auto& o = box("Crate", {0, 0, 0}, {1, 1, 1});
    o.transform().setParent(&parent.transform());
    EXPECT_TRUE(rayDownHits({0, 5, 0})) << c.name;
    c.off(parent, o);
    // No step runs between the switch and the ray, so the collider has to leave and rejoin the
    // world immediately.
    EXPECT_FALSE(rayDownHits({0, 5, 0})) << c.name;
    EXPECT_FALSE(o.getComponent<engine::BoxCollider>()->inWorld()) << c.name;
    c.on(parent, o);
    EXPECT_TRUE(rayDownHits({0, 5, 0})) << c.name;
    // Destroying the parent must take the crate along once flushDestroyed() has run. A crate left
    // behind would still stop the ray here and spoil the final count of 0.
    scene.destroy(parent);
    scene.flushDestroyed();
    EXPECT_FALSE(rayDownHits({0, 5, 0})) << c.name;
  }
  EXPECT_EQ(world.colliderCount(), 0);
}

TEST_F(ColliderTest, AStaticColliderMovedBySceneCodeIsPickedUpAtTheNextStep) {
  auto& wall = box("Wall", {0, 0, 0}, {1, 1, 1});
  wall.transform().setPosition({20, 0, 0});
  steps(1);
  EXPECT_FALSE(rayDownHits({0, 5, 0}));
  EXPECT_TRUE(rayDownHits({20, 5, 0}));
  wall.transform().setPosition({-20, 0, 0});
  // A sync alone is enough to bring a moved static collider up to date; no simulation step is
  // needed.
  world.syncTransforms();
  EXPECT_TRUE(rayDownHits({-20, 5, 0}));
}

TEST_F(ColliderTest, ShapesFollowTheirFieldsAndTheObjectScale) {
  auto& o = box("Crate", {0, 0, 0}, {2, 2, 2});
  auto& c = *o.getComponent<engine::BoxCollider>();
  EXPECT_NEAR(world.raycast({0, 10, 0}, {0, -1, 0})->point.y, 1.0f, 1e-4f);
  c.size = {2, 6, 2};
  steps(1);
  EXPECT_NEAR(world.raycast({0, 10, 0}, {0, -1, 0})->point.y, 3.0f, 1e-4f);
  o.transform().setLocalScale({1, 0.5f, 1});
  c.center = {0, 2, 0};
  steps(1);
  // The object's scale applies to the centre as well as the size: 0.5 * (2 + 6 / 2) = 2.5. With an
  // unscaled centre the top would be at 2 + 1.5 = 3.5.
  EXPECT_NEAR(world.raycast({0, 10, 0}, {0, -1, 0})->point.y, 2.5f, 1e-4f);
  EXPECT_NEAR(c.bounds()->max.y, 2.5f, 0.05f);
}

TEST_F(ColliderTest, ACapsuleStandsAlongItsAxisWithItsCapsIncluded) {
  auto& o = scene.createObject("Figure");
  auto& c = o.addComponent<engine::CapsuleCollider>();
  c.radius = 0.5f;
  c.height = 3.0f;
  // The height counts the caps, so the top is at 3 / 2 = 1.5; caps added on top of it would give
  // 2. The fields were set after the component was added, and the ray must see them without a
  // step.
  EXPECT_NEAR(world.raycast({0, 10, 0}, {0, -1, 0})->point.y, 1.5f, 5e-3f);
  c.direction = engine::CapsuleCollider::Axis::Z;
  steps(1);
  // Rays against curved shapes are found to a few millimetres.
  EXPECT_NEAR(world.raycast({0, 10, 0}, {0, -1, 0})->point.y, 0.5f, 5e-3f);
  // Lying along Z, the capsule shows its radius of 0.5 from above and its half height of 1.5 from
  // the end.
  EXPECT_NEAR(world.raycast({0, 0, 10}, {0, 0, -1})->point.z, 1.5f, 5e-3f);
}

TEST_F(ColliderTest, AMeshColliderIsAStaticTriangleSoup) {
  auto& o = scene.createObject("Ramp");
  o.transform().setPosition({0, 1, 0});
  auto& mesh = o.addComponent<engine::MeshCollider>();
  // The nine indices form three triangles, and the last one names vertex 9 although there are only
  // four. The two good triangles must still make up the surface.
  mesh.setMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3, 0, 1, 9});
  steps(1);
  const auto hit = world.raycast({1, 10, 1}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
  // The edges (10, 0, 0) and (10, 0, 10) of the first triangle have a cross product that points
  // down, so the hit normal is expected to face the ray, not to follow the winding.
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
  // A body does not carry it.
  o.addComponent<engine::Rigidbody>().isKinematic = true;
  steps(1);
  EXPECT_EQ(mesh.attachedRigidbody(), nullptr);
  EXPECT_TRUE(world.raycast({1, 10, 1}, {0, -1, 0}));
}

TEST_F(ColliderTest, CollidersBelowABodyMoveWithIt) {
  auto& rig = scene.createObject("Rig");
  rig.transform().setPosition({0, 20, 0});
  auto& rb = rig.addComponent<engine::Rigidbody>();
  auto& part = box("Plate", {3, 20, 0}, {1, 0.2f, 1});
  // The plate keeps its world position when it gets a parent: the ray further down still looks for
  // it at x = 3, level with the rig.
  part.transform().setParent(&rig.transform());
  part.setActive(false);
  part.setActive(true);
  // Leaving and re-entering the world under the new parent must attach the plate to the rig's body
  // right away, before a step has run.
  EXPECT_EQ(part.getComponent<engine::BoxCollider>()->attachedRigidbody(), &rb);
  steps(30);
  const float y = rig.transform().position().y;
  EXPECT_LT(y, 19.0f);
  EXPECT_NEAR(part.transform().position().y, y, 1e-4f);
  EXPECT_TRUE(rayDownHits({3, y + 2, 0}));
  // Without the body the plate stays where it is, static.
  rb.setEnabled(false);
  EXPECT_EQ(part.getComponent<engine::BoxCollider>()->attachedRigidbody(), nullptr);
  steps(30);
  EXPECT_EQ(rig.transform().position().y, y);
  EXPECT_TRUE(rayDownHits({3, y + 2, 0}));
}

TEST_F(ColliderTest, ABodyWithSeveralCollidersFallsAsOne) {
  ground();
  auto& o = scene.createObject("Dumbbell");
  o.transform().setPosition({0, 5, 0});
  o.addComponent<engine::SphereCollider>().center = {-1, 0, 0};
  o.addComponent<engine::SphereCollider>().center = {1, 0, 0};
  // The body comes after both spheres and has to take up the colliders already on its object.
  o.addComponent<engine::Rigidbody>();
  steps(150);
  EXPECT_NEAR(o.transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(rayDownHits({1, 3, 0}));
  EXPECT_TRUE(rayDownHits({-1, 3, 0}));
  EXPECT_NEAR(world.raycast({0, 3, 0}, {0, -1, 0})->point.y, 0.0f, 1e-4f);  // between the spheres
}

TEST(ColliderAcrossScenesTest, AColliderKeptAcrossAChangeMovesToTheNewWorld) {
  engine::Time::reset();
  engine::Runtime rt;
  rt.setScene(std::make_unique<engine::Scene>("First"));
  auto& kept = rt.scene()->createObject("Kept");
  kept.addComponent<engine::BoxCollider>();
  rt.keepAcrossScenes(kept);
  // The kept object has to leave the first scene's world and join the second's, which is checked
  // after one frame. Time is reset at both ends of the test because its state is shared with other
  // tests.
  rt.replaceScene(std::make_unique<engine::Scene>("Second"));
  rt.frame(0.02f);
  ASSERT_EQ(rt.scene()->name(), "Second");
  EXPECT_TRUE(kept.getComponent<engine::BoxCollider>()->inWorld());
  EXPECT_TRUE(engine::PhysicsWorld::current().raycast({0, 5, 0}, {0, -1, 0}));
  rt.scene()->destroy(kept);
  rt.frame(0.02f);
  EXPECT_EQ(engine::PhysicsWorld::current().colliderCount(), 0);
  engine::Time::reset();
}

}  // namespace
