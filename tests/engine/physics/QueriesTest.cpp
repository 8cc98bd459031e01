/*
 * Checks the read-only questions asked of the physics world: raycasts, sphere overlaps, overall
 * bounds and multi-segment path casts, plus the ray maths of a plane. Most tests place a few boxes
 * or spheres at round coordinates, so the expected distances can be worked out by hand. The path
 * test instead compares raycastPath with a loop of single raycasts over many pseudo-random paths.
 * No test here steps the simulation, so queries have to see objects that were added just before.
 */
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/Plane.h"
#include "engine/physics/TerrainCollider.h"
#include "support/LevelLikeWorld.h"

namespace {

using engine::LayerMask;
using engine::QueryTriggers;
using physics_test::PhysicsScene;

class QueriesTest : public PhysicsScene {};

TEST_F(QueriesTest, RaycastReportsTheClosestSurface) {
  box("Far", {0, 0, 10}, {2, 2, 2});
  auto& nearBox = box("Near", {0, 0, 5}, {2, 2, 2});
  // The direction has length 2, yet the expected distance is 4: the near box spans z = 4 to 6, and
  // distances are in world units, not multiples of the direction. Far is created first, so
  // creation order cannot pass for closeness.
  const auto hit = world.raycast({0, 0, 0}, {0, 0, 2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.get(), nearBox.getComponent<engine::Collider>());
  EXPECT_NEAR(hit->point.z, 4.0f, 1e-4f);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}

TEST_F(QueriesTest, RaycastHonoursMaxDistanceAndTheMask) {
  box("Wall", {0, 0, 5}, {2, 2, 2}, 3);
  box("Hidden", {0, 0, 20}, {2, 2, 2}, LayerMask::kIgnoreRaycast);
  struct Case {
    float maxDistance;
    LayerMask mask;
    bool hits;
  };
  // The wall's near face is at 5 - 1 = 4, so limits of 3.99 and 4.01 fall on either side of it.
  // The wall is on layer 3, hence a hit with only(3) and a miss with only(4). A limit of 0 reaches
  // nothing.
  const Case cases[] = {
      {3.99f, LayerMask::all(), false},
      {4.01f, LayerMask::all(), true},
      {engine::PhysicsWorld::kNoLimit, LayerMask::only(3), true},
      {engine::PhysicsWorld::kNoLimit, LayerMask::only(4), false},
      {0.0f, LayerMask::all(), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask).has_value(), c.hits)
        << c.maxDistance;
  // The default mask skips the ignore-raycast layer.
  EXPECT_FALSE(world.raycast({0, 0, 12}, {0, 0, 1}).has_value());
  // Starting at z = 12 puts the wall behind the ray, leaving just the hidden box ahead, with its
  // near face at z = 19.
  EXPECT_TRUE(world.raycast({0, 0, 12}, {0, 0, 1}, 100.0f, LayerMask::all()).has_value());
  // A zero direction counts as a miss even with the wall nearby.
  EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}).has_value());
}

TEST_F(QueriesTest, RaycastHitsTriggersUnlessMaskedOrToldNotTo) {
  auto& area = box("Area", {0, 0, 5}, {2, 2, 2}, 7, true);
  box("Wall", {0, 0, 10}, {2, 2, 2});
  EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1})->collider.get(), area.getComponent<engine::Collider>());
  // Clearing bit 7 removes the area's layer from the mask, so the ray passes through to the wall
  // behind it.
  EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask(~(1u << 7)))->collider->gameObject().name(),
            "Wall");
  EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::all(), QueryTriggers::Ignore)
                ->collider->gameObject()
                .name(),
            "Wall");
}

TEST_F(QueriesTest, RaycastSeesEachColliderOfABodyOnItsOwnLayer) {
  auto& o = scene.createObject("Unit");
  o.addComponent<engine::Rigidbody>().useGravity = false;
  // The collider is offset from its object, which puts this sphere at z = 5, behind the head at z
  // = 2.
  o.addComponent<engine::SphereCollider>().center = {0, 0, 5};
  auto& head = scene.createObject("Head");
  head.setLayer(8);
  // Head has no Rigidbody of its own and hangs under Unit. Its collider must still be filtered by
  // layer 8 and reported as Head, not by the layer and name of the object that holds the body.
  head.transform().setParent(&o.transform());
  head.transform().setLocalPosition({0, 0, 2});
  head.addComponent<engine::SphereCollider>();
  const auto hit = world.raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Head");
  EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::only(0))->collider->gameObject().name(),
            "Unit");
}

TEST_F(QueriesTest, OverlapSphereReturnsEachTouchingColliderOnceWithinTheMask) {
  auto& a = box("A", {0, 0, 0}, {1, 1, 1}, 8);
  box("Disabled", {1, 0, 0}, {1, 1, 1}, 8).getComponent<engine::Collider>()->setEnabled(false);
  box("OtherLayer", {-1, 0, 0}, {1, 1, 1}, 9);
  auto& area = box("Area", {0, 1, 0}, {1, 1, 1}, 8, true);
  // Half the box is 0.5, so its near face is at 3.51 - 0.5 = 3.01, just beyond the query radius of
  // 3.
  box("JustOutside", {0, 0, 3.51f}, {1, 1, 1}, 8);
  auto& unit = scene.createObject("Unit");
  unit.setLayer(8);
  unit.transform().setPosition({0, 0, -2});
  unit.addComponent<engine::SphereCollider>();
  // A second collider on the same object: results are counted per collider, so Unit is expected
  // twice.
  unit.addComponent<engine::SphereCollider>().center = {0, 0, 0.5f};

  const auto found = world.overlapSphere({0, 0, 0}, 3.0f, LayerMask::only(8));
  std::vector<std::string> names;
  for (const auto& c : found) names.push_back(c->gameObject().name());
  // Sorted because the test does not depend on the order in which the overlap returns its results.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "Area", "Unit", "Unit"}));
  // Ignoring triggers drops Area and leaves A and the two spheres of Unit.
  EXPECT_EQ(world.overlapSphere({0, 0, 0}, 3.0f, LayerMask::only(8), QueryTriggers::Ignore).size(), 3u);
  EXPECT_EQ(world.overlapSphere({0, 0, 0}, 3.0f, LayerMask::only(9)).size(), 1u);
  EXPECT_TRUE(world.overlapSphere({0, 0, 0}, 3.0f, LayerMask::none()).empty());
  (void)a;
  (void)area;
}

TEST_F(QueriesTest, BoundsCoverEverythingAndVanishWithIt) {
  // An empty world has no bounds at all, rather than a box of zero size.
  EXPECT_FALSE(world.bounds());
  auto& o = box("Crate", {10, -5, 0}, {2, 2, 2});
  const auto b = world.bounds();
  ASSERT_TRUE(b);
  // The crate spans y from -6 to -4 and x from 9 to 11. Inequalities are used so that bounds
  // somewhat larger than the shapes also pass.
  EXPECT_LE(b->min.y, -6.0f);
  EXPECT_GE(b->max.x, 11.0f);
  scene.destroy(o);
  scene.flushDestroyed();
  EXPECT_FALSE(world.bounds());
}

// raycastPath must give, segment by segment, exactly what one raycast per segment gives.
TEST_F(QueriesTest, RaycastPathAgreesWithOneRaycastPerSegment) {
  testsupport::LevelLikeWorld level;
  level.build(scene);
  // And a coarse, turned and tilted field hanging above it.
  engine::TerrainData coarse;
  coarse.resolution = 9;
  coarse.size = {120, 25, 90};
  // A fixed seed repeats the same paths on each run, so a reported run number can be reproduced.
  testsupport::SplitMix rng(99);
  // Resolution 9 needs 9 x 9 = 81 height samples.
  for (int i = 0; i < 81; ++i) coarse.heights.push_back(rng.uniform(0, 1));
  auto& tilted = scene.createObject("Tilted");
  tilted.transform().setPosition({-60, 30, -40});
  tilted.transform().setEulerAngles({12, 35, -8});
  tilted.addComponent<engine::TerrainCollider>().terrainData = &coarse;
  int hits = 0;
  for (int run = 0; run < 600; ++run) {
    std::vector<glm::vec3> points{{rng.uniform(-220, 220), rng.uniform(-5, 60), rng.uniform(-220, 220)}};
    const int n = 1 + rng.below(80);
    const float stepLength = rng.uniform(0.01f, 6.0f);
    // The vertical range runs from -1 to 0.6, so paths drift downwards on average and have a fair
    // chance of meeting the terrain. Scaling by stepLength gives runs of tiny segments as well as
    // long ones.
    for (int i = 0; i < n; ++i)
      points.push_back(points.back() +
                       glm::vec3(rng.uniform(-1, 1), rng.uniform(-1, 0.6f), rng.uniform(-1, 1)) * stepLength);
    // Layer 0 is forced into the mask on some runs. With random bits alone, more of the runs would
    // leave out whatever sits on that layer.
    const LayerMask mask(static_cast<std::uint32_t>(rng.next()) | (rng.below(2) ? 1u : 0u));
    const QueryTriggers triggers = rng.below(4) == 0 ? QueryTriggers::Ignore : QueryTriggers::Collide;
    // The index of the first segment that hits, or -1 for none. The loop stops at that first hit,
    // because raycastPath reports a segment index, not a count.
    int expected = -1;
    for (std::size_t i = 0; i + 1 < points.size() && expected < 0; ++i) {
      const glm::vec3 d = points[i + 1] - points[i];
      // The segment's own length is the ray's limit, so a surface beyond its end point is left to
      // a later segment.
      if (world.raycast(points[i], d, glm::length(d), mask, triggers)) expected = static_cast<int>(i);
    }
    EXPECT_EQ(world.raycastPath(points, mask, triggers), expected) << "run " << run;
    if (expected >= 0) ++hits;
  }
  // Both outcomes were exercised.
  EXPECT_GT(hits, 60);
  // Of 600 runs, this and the line above demand at least 61 hits and at least 61 misses. Otherwise
  // an implementation that gave the same answer each time could agree by luck.
  EXPECT_LT(hits, 540);
}

TEST(PlaneTest, RaysMeetAPlaneInFrontOfThem) {
  // Built from a normal and a point on the plane. The normal is given with length 2 and must come
  // out as a unit vector, or the distances below would be scaled.
  const engine::Plane ground({0, 2, 0}, {0, 0, 0});
  EXPECT_EQ(ground.normal, glm::vec3(0, 1, 0));
  const auto down = ground.raycast(engine::Ray({3, 10, 4}, {0, -2, 0}));
  ASSERT_TRUE(down);
  // From y = 10 down to 0 is 10 units, although the direction has length 2: the result is a
  // distance along the normalised ray.
  EXPECT_FLOAT_EQ(*down, 10.0f);
  const auto slanted = ground.raycast(engine::Ray({0, 5, 0}, {1, -1, 0}));
  ASSERT_TRUE(slanted);
  // Falling 5 at 45 degrees also moves 5 sideways. Going through getPoint checks that both
  // functions measure along the ray in the same way.
  EXPECT_NEAR(engine::Ray({0, 5, 0}, {1, -1, 0}).getPoint(*slanted).x, 5.0f, 1e-5f);
  EXPECT_FALSE(ground.raycast(engine::Ray({0, 5, 0}, {1, 0, 0})));  // parallel
  EXPECT_FALSE(ground.raycast(engine::Ray({0, 5, 0}, {0, 1, 0})));  // pointing away
  EXPECT_FALSE(ground.raycast(engine::Ray({0, 5, 0}, {0, 0, 0})));  // no direction
  const engine::Plane raised({0, 1, 0}, {0, 3, 0});
  // The plane lies at y = 3, so a point at y = 5 is 2 above it.
  EXPECT_FLOAT_EQ(raised.getDistanceToPoint({0, 5, 0}), 2.0f);
}

}  // namespace
