/*
 * Drives particle systems by hand: each test sets public fields on a component, calls begin() on
 * its scene, then Play(), and reads the particles back. Time moves only through simulate(), called
 * directly or in small steps by run(), so the results depend on no clock or frame rate. Most
 * expected counts follow from comparing the simulated time with the burst time, the lifetimes and
 * the cycle's duration.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
 protected:
  // The scene owns the component, so the reference is good only while the fixture's scene keeps
  // the object.
  ParticleSystem& add(const char* name = "Fx", engine::Transform* parent = nullptr) {
    return scene.createObject(name, parent).addComponent<ParticleSystem>();
  }
  // The small margin keeps rounding in the summed t from adding a step: 0.45 seconds takes nine
  // steps of 0.05. A length between steps rounds up to a whole one.
  static void run(ParticleSystem& p, float seconds, float step = 0.05f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) p.simulate(step);
  }

  engine::Scene scene;
};

TEST_F(ParticleSystemTest, PlayEmitsTheBurstAtOnceAndLivesEndOnTime) {
  ParticleSystem& p = add();
  p.burstCount = 12;
  p.startLifetimeMin = 0.5f;
  p.startLifetimeMax = 1.0f;
  scene.begin();
  EXPECT_FALSE(p.isAlive());
  p.Play();
  EXPECT_EQ(p.particleCount(), 12);
  EXPECT_TRUE(p.isPlaying());
  // 0.45 s is short of the shortest life, 0.5 s; the next run reaches 1.05 s, past the longest.
  run(p, 0.45f);
  EXPECT_EQ(p.particleCount(), 12);
  run(p, 0.6f);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());  // the one-second cycle is over
  EXPECT_FALSE(p.isAlive());
}

TEST_F(ParticleSystemTest, LaterBurstsAndLoopingCycles) {
  ParticleSystem& p = add();
  p.burstCount = 3;
  p.burstTime = 0.5f;
  // Lives far longer than the test, so the count changes only by bursts: at 0.5, 1.5 and 2.5 s,
  // giving 9 by 2.55 s.
  p.startLifetimeMin = p.startLifetimeMax = 100.0f;
  p.duration = 1.0f;
  p.loop = true;
  scene.begin();
  p.Play();
  EXPECT_EQ(p.particleCount(), 0);
  run(p, 0.45f);
  EXPECT_EQ(p.particleCount(), 0);
  run(p, 0.1f);
  EXPECT_EQ(p.particleCount(), 3);
  run(p, 2.0f);  // two more cycles
  EXPECT_EQ(p.particleCount(), 9);
  EXPECT_TRUE(p.isPlaying());
  // Stopping ends the bursts due at 3.5 and 4.5 s but leaves living particles; Clear() removes
  // those.
  p.Stop();
  run(p, 2.0f);
  EXPECT_EQ(p.particleCount(), 9);
  p.Clear();
  EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayingAgainRestartsTheCycle) {
  ParticleSystem& p = add();
  p.burstCount = 4;
  p.startLifetimeMin = p.startLifetimeMax = 100.0f;
  scene.begin();
  p.Play();
  run(p, 0.2f);
  // The second burst joins the four still alive, 4 + 4 = 8.
  p.Play();
  EXPECT_EQ(p.particleCount(), 8);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverLife) {
  ParticleSystem& p = add();
  p.burstCount = 1;
  p.startLifetimeMin = p.startLifetimeMax = 2.0f;
  p.startSizeMin = p.startSizeMax = 0.5f;
  p.endSizeScale = 3.0f;
  p.startColor = engine::Color(1, 0, 0, 1);
  p.endColor = engine::Color(0, 0, 1, 0);
  scene.begin();
  p.Play();
  EXPECT_EQ(p.colorAt(p.particles()[0]), p.startColor);
  EXPECT_FLOAT_EQ(p.sizeAt(p.particles()[0]), 0.5f);
  // Half of the two-second life: the size scale is midway from 1 to 3, so 0.5 * 2 = 1.
  p.simulate(1.0f);
  const engine::Color mid = p.colorAt(p.particles()[0]);
  EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
  EXPECT_NEAR(mid.a, 0.5f, 1e-5f);
  EXPECT_NEAR(p.sizeAt(p.particles()[0]), 1.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, ConeSpraysAroundItsAxisTurnedWithTheObject) {
  ParticleSystem& p = add();
  p.transform().setLocalEulerAngles({90, 0, 0});  // local up turned to world forward (+Z)
  p.shape = ParticleSystem::Shape::Cone;
  p.coneAngle = 20;
  p.burstCount = 200;
  p.gravityModifier = 0;
  scene.begin();
  p.Play();
  // coneAngle is measured from this axis to the side, not across the whole cone.
  const glm::vec3 axis = p.transform().rotation() * glm::vec3(0, 1, 0);
  for (const auto& particle : p.particles()) {
    const float angle = glm::degrees(std::acos(glm::dot(glm::normalize(particle.velocity), axis)));
    EXPECT_LE(angle, 20.01f);
    const float speed = glm::length(particle.velocity);
    EXPECT_GE(speed, p.startSpeedMin - 1e-4f);
    EXPECT_LE(speed, p.startSpeedMax + 1e-4f);
  }
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
  ParticleSystem& p = add();
  p.burstCount = 5;
  p.gravityModifier = 1.0f;
  scene.begin();
  p.Play();
  std::vector<float> before;
  // Matching by index needs a step that removes or reorders no particle. The expected change is
  // 9.81 * 0.1 = 0.981.
  for (const auto& q : p.particles()) before.push_back(q.velocity.y);
  p.simulate(0.1f);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_NEAR(p.particles()[i].velocity.y, before[i] - 0.981f, 1e-4f);
}

TEST_F(ParticleSystemTest, PlayStartsTheSystemsBelowToo) {
  ParticleSystem& root = add("Explosion");
  ParticleSystem& smoke = add("Smoke", &root.transform());
  root.burstCount = 3;
  smoke.burstCount = 5;
  scene.begin();
  root.Play();
  EXPECT_EQ(root.particleCount(), 3);
  EXPECT_EQ(smoke.particleCount(), 5);
}

TEST(ParticleSystemRepeatTest, SameSceneGivesTheSameParticles) {
  auto positions = [] {
    engine::Scene scene;
    scene.createObject("Other");
    auto& p = scene.createObject("Fx").addComponent<ParticleSystem>();
    p.burstCount = 10;
    scene.begin();
    p.Play();
    p.simulate(0.3f);
    std::vector<glm::vec3> out;
    for (const auto& q : p.particles()) out.push_back(q.position);
    return out;
  };
  // Compared exactly, with no tolerance, so any random draw must repeat in a newly built scene.
  EXPECT_EQ(positions(), positions());
}

}  // namespace
