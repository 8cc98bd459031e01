#include "engine/physics/TerrainCollider.h"

#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using physics_test::PhysicsScene;

class TerrainColliderTest : public PhysicsScene {
 protected:
  // A 5 x 5 field over 40 x 40 m, 10 m high at most, whose corner sits at (-20, 2, -20).
  engine::GameObject& terrain() {
    data.resolution = 5;
    data.size = {40, 10, 40};
    data.heights = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f,  //
                    0.1f, 0.9f, 0.2f, 0.3f, 0.4f,  //
                    0.2f, 0.2f, 0.2f, 0.3f, 0.4f,  //
                    0.3f, 0.3f, 0.3f, 0.3f, 0.4f,  //
                    0.4f, 0.4f, 0.4f, 0.4f, 1.0f};
    auto& o = scene.createObject("Terrain");
    o.transform().setPosition({-20, 2, -20});
    o.addComponent<engine::TerrainCollider>().terrainData = &data;
    return o;
  }
  float groundAt(float x, float z) {
    const auto hit = world.raycast({x, 50, z}, {0, -1, 0}, 100.0f, engine::LayerMask::only(0));
    return hit ? hit->point.y : -1000.0f;
  }
  engine::TerrainData data;
};

TEST_F(TerrainColliderTest, SamplesSitWhereTheDataPutsThem) {
  terrain();
  struct Sample {
    float x, z;  // in samples
  };
  for (const Sample s : {Sample{0.001f, 0.001f}, Sample{1, 1}, Sample{3.999f, 0.001f}, Sample{0.001f, 3},
                         Sample{3.999f, 3.999f}, Sample{2, 3}}) {
    const float wx = -20.0f + 10.0f * s.x, wz = -20.0f + 10.0f * s.z;
    EXPECT_NEAR(groundAt(wx, wz), 2.0f + data.heightAt(10.0f * s.x, 10.0f * s.z), 2e-3f) << s.x << "," << s.z;
  }
  // Across a flat-sided cell it is the data's own interpolation.
  EXPECT_NEAR(groundAt(3.0f, 16.0f), 2.0f + data.heightAt(23.0f, 36.0f), 1e-3f);
  // Cells split along the diagonal from (x + 1, z) to (x, z + 1): this point is on the flat triangle of
  // samples (3, 2), (2, 3) and (3, 3).
  EXPECT_NEAR(groundAt(3.0f, 7.0f), 2.0f + 3.0f, 1e-3f);
  EXPECT_LT(groundAt(-25.0f, 0.0f), -999.0f);  // off the field
}

TEST_F(TerrainColliderTest, ABallComesToRestOnTheField) {
  terrain();
  auto& b = ball("Ball", {3, 20, 16});
  b.setLayer(5);
  steps(150);
  const glm::vec3 at = b.transform().position();
  // On a slope of one in ten the centre sits a radius from the surface, a hair higher straight up.
  EXPECT_NEAR(at.y - groundAt(at.x, at.z), 0.5f, 0.01f);
}

TEST_F(TerrainColliderTest, MissingOrShortDataTouchesNothing) {
  auto& o = terrain();
  auto& c = *o.getComponent<engine::TerrainCollider>();
  data.heights.resize(3);
  c.terrainData = nullptr;
  steps(1);
  EXPECT_LT(groundAt(0, 0), -999.0f);
  c.terrainData = &data;
  steps(1);
  EXPECT_LT(groundAt(0, 0), -999.0f);
  EXPECT_TRUE(c.inWorld());
}

}  // namespace
